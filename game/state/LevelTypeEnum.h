#pragma once

// The kind of run a level scene plays.
enum class LevelTypeEnum : int { DUEL = 0, KINGDOM = 1, JOURNEY = 2 };
