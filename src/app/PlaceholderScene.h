#pragma once

// A scene that shows the renderer works: a camera, a few catalogue sprites and a marker.
void BuildPlaceholderScene();
