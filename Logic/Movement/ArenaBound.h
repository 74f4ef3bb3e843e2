#pragma once
// The arena's bound, which holds every character, player or enemy. A player more than Radius units
// from the origin gets a knockback lasting PullSeconds to PullBack units further in, once per
// update while outside (Keep); an enemy, moved by its behaviours rather than by a body, is set
// back onto the bound (Hold), which adds nothing to it. A character exactly Radius units out is
// left alone.
#include "Math/Types.h"

class GameObject;

namespace Logic::ArenaBound
{
constexpr f32 Radius = 55.0f;
constexpr f32 PullSeconds = 0.05f;
constexpr f32 PullBack = 0.4f;
constexpr const char* KnockbackEffectName = "KnockbackEffectComponent";

// Pulls the character back in when it is beyond the bound; `part` names the caller in the log
// line of a knockback that cannot be made.
void Keep(GameObject& character, const char* part);
// Sets the character back onto the bound, at its height, when it is beyond it.
void Hold(GameObject& character);
} // namespace Logic::ArenaBound
