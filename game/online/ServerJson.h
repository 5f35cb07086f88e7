#pragma once

#include <optional>
#include <string>

#include "game/online/AttackBackRequestDTO.h"
#include "game/online/AttackRequestDTO.h"
#include "game/online/ErrorResponseDTO.h"
#include "game/online/FeedbackRequestDTO.h"
#include "game/online/FinishAttackBackRequestDTO.h"
#include "game/online/FinishAttackRequestDTO.h"
#include "game/online/KingdomDTO.h"
#include "game/online/PlayerDTO.h"
#include "game/online/PlayerRequestDTO.h"
#include "game/online/StopAttackRequestDTO.h"

// The server records as JSON. Writing: one compact object, every field in
// declaration order under its own name, none as null, UTF-8 as it is.
// Reading: names matched without regard to letter case, unknown fields
// ignored, absent ones left empty; null is taken for texts, records and
// lists but makes a number, a boolean or a date unreadable, and so the
// whole reply (none is returned).
class ServerJson {
  public:
    static std::string Write(const PlayerRequestDTO& record);
    static std::string Write(const AttackRequestDTO& record);
    static std::string Write(const AttackBackRequestDTO& record);
    static std::string Write(const FinishAttackRequestDTO& record);
    static std::string Write(const FinishAttackBackRequestDTO& record);
    static std::string Write(const StopAttackRequestDTO& record);
    static std::string Write(const FeedbackRequestDTO& record);

    // A player reply also needs its `notifications`.
    static std::optional<PlayerDTO> ReadPlayer(const std::string& json);
    // A kingdom reply also needs its `regions` and `players`.
    static std::optional<KingdomDTO> ReadKingdom(const std::string& json);
    static std::optional<ErrorResponseDTO> ReadErrorResponse(const std::string& json);
};
