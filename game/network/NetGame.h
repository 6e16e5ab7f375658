#pragma once

// The network layer's place in the game: its connection and command sender, the hooks through
// which the simulation, the screens and the message loop reach it, and the state exchange that
// ends every frame of a network game.

// Creates the connection and the command sender and installs every hook.
void InstallNetwork();
// Closes the connection, removes the hooks and frees both.
void RemoveNetwork();

// Runs the socket notifications, sends the heartbeat and watches the partner's silence: after a
// second it is shown as unsteady, after 15 s it is taken for gone. Once per pass of the loop.
void PollNetwork();

// Once per frame of a network game: the local player's state (and, on the server, the enemies)
// when a send token is held, then Flush and ProcessMessages.
void NetworkFrameStep();
