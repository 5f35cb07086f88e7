#pragma once

namespace engine {
class Scene;
}

namespace content {

// The results screen of a journey win: "Canvas/WinModal" (its "SkipButton"
// covering the screen, the title, the stars, the star times, "CurrentTime"
// and "Record", the share button), the hearts' template, the win chat on
// "ChatCanvas" and its popups on "PopUpsCanvas".
void BuildWinScene(engine::Scene& scene);

}  // namespace content
