#pragma once

// What code outside the engine uses of it: the reading notes.
#include "engine/notes/reading_notes.h"
