#pragma once
// The pictures the next few records will show (backgrounds, dresses, expressions, phone
// screens, a screen a choice loads), asked for before they play so the drawing has them ready
// when they do. The records are read as the story plays them, jumps followed.
#include <cstdint>
#include <string_view>

namespace engine {
class Resources;
}

namespace lovelines {

class DialogueParser;
class GamePlayPanel;

// The name the chapter-complete screen's pictures are said under (Resources::setScreenPictures).
inline constexpr std::string_view kChapterCompleteScreen = "LevelCompletePanel";

// How many records ahead of the next one are looked at.
inline constexpr int32_t kLookAheadRecords = 6;

void prepareComingPictures(const DialogueParser& records, int32_t next, GamePlayPanel& stage,
                           const engine::Resources& resources);

}  // namespace lovelines
