/*
 * Draws a new GUID text, then hashes that same text, so the pair belongs together.
 */
#include "game/core/MakeGUID.h"

#include "device/Guid.h"
#include "device/Sha256.h"

GUIDset MakeGUID::Make() {
    GUIDset set;
    set.guid = Guid::NewText();
    set.sha256 = MakeSha256(set.guid);
    return set;
}

std::string MakeGUID::MakeSha256(std::string_view text) { return Sha256::HexOf(text); }
