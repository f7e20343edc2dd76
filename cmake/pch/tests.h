// What the test programs include: the Win32 headers their kits use, and GoogleTest.
#pragma once
#include "logic.h"
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
