// The one game setting the scene reads: the view distance the player chose,
// which sizes the camera's view window and sets the clip distances of placed
// instances.
#pragma once

// The view distance of the game settings, m (200, 400 or 600).
float GetSceneVisibility();
