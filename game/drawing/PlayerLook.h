#pragma once

// The second player's own look: two players of one character are told apart by colour. The
// second player's pictures have their blue parts turned orange; each copy is made the first time
// it is drawn and kept for the rest of the run (a character has few pictures).

#include "platform/Bitmap.h"

#include <cstdint>

class TWobSurface;

// The picture with red and blue swapped in every pixel whose blue outweighs both its red and its
// green. The key colour, when given, is left as it is, and no other pixel turns into it.
platform::Surface565 SecondPlayerColours(const platform::Surface565& picture,
                                         const std::uint16_t* key);

// The second player's copy of surface, with the same colour key; surface itself when it has no
// picture.
TWobSurface* SecondPlayerSurface(TWobSurface* surface);
