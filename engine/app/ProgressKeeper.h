#pragma once
// Keeps the player's progress safe between frames and when the game ends.
// The saves one frame asks for land together at its end; a save that could
// not land (a locked or full disk) is tried again every few seconds; a quit
// asked for by the system (SIGTERM, SIGINT, SIGHUP) ends the loop like a
// closed window; and whatever way the game ends, one last try is made and
// logged. In the browser the page calls stowaway_save_now() when it is
// hidden, since a hidden page may never come back.
namespace eng {

class Store;
class World;

namespace ProgressKeeper {

// Makes the process's store collect the saves of each frame. Also the hook
// for the crash tests: STOWAWAY_STOP_AT_SAVE=N:before stops the process
// (SIGSTOP) in its N-th commit with every row written but not committed,
// N:after right after it landed, so a test can kill it at that very point.
void Watch(Store& store);

// The main loops call this once after every frame, and every turn of a
// paused window's loop.
void AfterFrame(World& world);

// From now on those signals ask the game to quit instead of ending it.
void CatchQuitSignals();
bool QuitSignalled();

// The last try as the game ends; true when nothing was left unsaved.
bool AtQuit();

}  // namespace ProgressKeeper
}  // namespace eng
