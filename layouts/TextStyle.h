#pragma once
// The text style lives with the database, whose stored report columns embed field elements built on it.
#include "database/TextStyle.h"
