#pragma once
// What scripts are held against besides the content tables, and what the run can look up.
#include "platform/resources.h"
#include "platform/sdl/text_fit.h"

namespace storycheck {

struct CheckContext {
    const engine::Resources* assets = nullptr;  // none: no picture or clip is looked up
    // Phone screens and audio are made at build time; only a built asset folder has them.
    bool phoneScreens = false;
    bool audio = false;
    const engine::TextFit* font = nullptr;  // none: texts are not measured
};

}  // namespace storycheck
