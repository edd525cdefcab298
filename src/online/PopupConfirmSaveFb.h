#pragma once

#include "shell/SingletonLayer.h"

// The popup that binds the account to the social network for the cloud backup. Placeholder until the online
// services: its title and a close button.
class PopupConfirmSaveFb : public SingletonLayer<PopupConfirmSaveFb> {};
