#pragma once

// The generated message schema. <termios.h> (pulled in by <asio.hpp>) defines ECHO as a macro,
// which would break the table of that name; it is set aside while the schema is read.
#pragma push_macro("ECHO")
#undef ECHO
#include "Enums_generated.h"
#include "Records_generated.h"
#include "GameClient_generated.h"
#include "GameServer_generated.h"
#include "Community_generated.h"
#pragma pop_macro("ECHO")
