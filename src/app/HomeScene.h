#pragma once

// The home scene: the tab bar and its screens.
void BuildHomeScene();
