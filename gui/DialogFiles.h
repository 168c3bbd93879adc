// The game's dialog files, by the names the file system finds them under
// (the bundle's folder "GUI", which a map package cannot replace): the one
// home of the names by which the GUI manager and the dialogs open each other.
#pragma once

namespace DialogFile
{
inline constexpr char kSystem[] = "GUI\\System.xml";    // the GUI's resources: its fonts and dialogs
inline constexpr char kLaunch[] = "GUI\\Launch.xml";    // the logos and the first language choice
inline constexpr char kMenu[] = "GUI\\Menu.xml";        // the main menu
inline constexpr char kLoading[] = "GUI\\Loading.xml";  // between the menu and the game
inline constexpr char kGame[] = "GUI\\Game.xml";        // the in-game display
}
