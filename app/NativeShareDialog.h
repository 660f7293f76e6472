#pragma once

// The invitation to friends, through the system's share sheet (the clipboard on the desktop).
class NativeShareDialog {
public:
    NativeShareDialog() = delete;

    // The share text with the game's web page, the sheet's title and the subject.
    static void InviteFriends();
};
