#pragma once

// What an enemy's body plays. Idle, Walk, Run and Swin loop and can be shared between enemies of a
// kind; Hit and Attack are one-shots that only the enemy's own animator plays.
enum class EnemyAnimType : int { Idle = 0, Walk = 1, Run = 2, Hit = 3, Attack = 4, Swin = 5 };

inline constexpr int EnemyAnimTypeCount = 6;
