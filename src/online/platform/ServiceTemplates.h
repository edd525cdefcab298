#pragma once

namespace engine {
class GameObject;
}

// The object templates of the app-level services: the rating popup and the social-login bind popup.
void RegisterServiceTemplates();
// The bind popup's layer, registered by the home scene that opens it.
void BuildPopupConfirmSaveFb(engine::GameObject& root);
