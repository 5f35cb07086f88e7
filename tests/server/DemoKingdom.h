#pragma once

namespace testing_server {

class TestServer;

// A kingdom with two members and four of its twelve regions held, one of
// them awaiting an answer to an attack: enough that a new player who joins
// can attack at once. The id is DEMO_KINGDOM_ID.
inline constexpr const char* DEMO_KINGDOM_ID = "kingdom-demo";
void SeedDemoKingdom(TestServer& server);

}  // namespace testing_server
