#pragma once

// What a land enemy is doing: wandering, chasing Dizor to strike him, or fleeing (never chosen).
enum class BehaviourType : int { RandomWalk = 0, ChaseAndFight = 1, RunAway = 2 };
