#pragma once

// The heads-up display over the level: score, life gauge, selected weapon with its munitions,
// extra lives, the life of the guardian in view, the icons flying to their place and the
// on-screen message.

class TPlayfield;

// The guardian's life bar: its inside, centred across the top of the screen (a 2-pixel frame
// surrounds it).
constexpr int kGuardianBarWidth = 300;
constexpr int kGuardianBarHeight = 12;
constexpr int kGuardianBarTop = 70;

// Draws the display for the local player.
void DrawHud(TPlayfield& field);
