/*
 * The single shared set of hooks, empty until the network layer installs them.
 */
#include "game/menus/MenuNetwork.h"

TMenuNetwork MenuNetwork;
