#pragma once

// The screens on which an offer pack may pop up.
enum class ScreenOffer { START = 0, DEFEAT = 1, BACK_TO_MAIN_MENU = 2 };
