#pragma once
// Lengths, durations and the scale are held in 80-bit extended precision on x86-64.
namespace torvenik {
using Extended = long double;
}  // namespace torvenik
