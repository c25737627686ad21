// SPDX-License-Identifier: MIT
// Every header the code ostrel-xsd writes includes: the build preprocesses
// this file (collect_macros.cmake) to learn the macros generated names must
// not meet. Nothing includes it.
#pragma once

#include <ostrel/binding.h>
#include <ostrel/binding/cast.h>
#include <ostrel/binding/round_trip.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
