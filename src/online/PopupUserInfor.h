#pragma once

#include "shell/SingletonLayer.h"

// The player profile popup. Placeholder until the online services: its title and a close button.
class PopupUserInfor : public SingletonLayer<PopupUserInfor> {};
