// The one game setting the scene reads: the view distance the player chose,
// which sizes the camera's view window and sets the clip distances of placed
// instances. The settings live above the scene, so the game's start-up
// installs where the value comes from.
#pragma once

// The view distance of the game settings' defaults, m.
constexpr float kDefaultVisibility = 400.0f;

using SceneVisibilitySource = float (*)();

// Installs the source of the view distance; null puts the default back.
void SetSceneVisibilitySource(SceneVisibilitySource source);
// The view distance of the game settings, m (200, 400 or 600); the settings'
// default of 400 m while no source is installed.
float GetSceneVisibility();
