#pragma once

// The two appearances a colour resolves in: every catalogue colour has one
// value for each.
enum class ColorScheme { light, dark };
