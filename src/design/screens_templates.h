#pragma once
// The templates of the screens around the story, for the menu manager's list. Each builds a fresh
// copy of its screen on every show (the menu manager works from templates).
#include <memory>

#include "platform/object.h"
#include "platform/resources.h"

namespace lovelines::design {

std::unique_ptr<engine::Object> loadingScreenTemplate();
std::unique_ptr<engine::Object> consentPopupTemplate();
std::unique_ptr<engine::Object> withdrawPopupTemplate();
std::unique_ptr<engine::Object> synopsisScreenTemplate();
std::unique_ptr<engine::Object> endingScreenTemplate();
std::unique_ptr<engine::Object> nameEntryTemplate();
std::unique_ptr<engine::Object> chapterSelectionTemplate();
std::unique_ptr<engine::Object> chapterCompleteTemplate();
std::unique_ptr<engine::Object> settingsPopupTemplate();

// Says the chapter-complete screen's pictures, so the story's last lines have them made.
void sayChapterCompletePictures(engine::Resources& resources);

// The typewriters' pause after each character: the longest synopsis (about 560 characters) is
// typed in 8.4 s and the longest ending (about 430) in 6.5, well before their screens move on
// (20 s and 15 s after typing begins), at any frame rate.
inline constexpr float kLongTextTypingSpeed = 0.015f;

}  // namespace lovelines::design
