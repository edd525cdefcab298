#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Image;
class InputField;
} // namespace engine

// The name field of the player's profile: a typed name goes into the save; an emptied field shows the
// stored name again.
class EditTextPlayerNameController : public engine::Component {
public:
    engine::Ref<engine::InputField> nameInputField;
    engine::Ref<engine::Image> avatarImg;
    std::string playerNameDataKeeper;

    void Awake() override;
    void OnEnable() override;
    void LockInput(engine::InputField* input);
    void SetUserName() {}

private:
    void ReadName();
};
