/*
 * The one global set of senders that the network layer fills in.
 */
#include "game/simulation/NetworkHooks.h"

TNetworkHooks NetworkHooks;
