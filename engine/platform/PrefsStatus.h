#pragma once

namespace engine {

// Whether the player's changes reach the disk.
enum class PrefsStatus {
    Saved,       // a database on disk takes every change
    ReadOnly,    // the database was read, but changes stay in memory for this run
    MemoryOnly,  // no database could be used: this run starts from nothing and keeps nothing
};

}  // namespace engine
