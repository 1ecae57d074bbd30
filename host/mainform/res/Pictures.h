#pragma once
// Resource names of the main window's picture and icon (host/mainform/res/Pictures.rc).
inline constexpr char MainPictureResource[] = "MAINPICTURE";
inline constexpr char MainIconResource[] = "MAINICON";
