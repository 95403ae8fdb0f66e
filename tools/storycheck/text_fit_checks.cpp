/*
 * Walks a script's records in order and measures the texts shown on screen against their boxes,
 * once per text size. checkTextFit picks the box and the wording by the kind of record, and fit
 * does the measuring. Nothing is returned: a text that is too big becomes an error in the
 * findings, so one text can be reported once for each size.
 */
#include "text_fit_checks.h"

#include <cmath>

#include "choice_entry.h"
#include "design/content_tables.h"

namespace storycheck {
namespace {

namespace design = lovelines::design;

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    // Stepping past the inserted text keeps a replacement that itself contains `what` from being
    // replaced again. `what` must not be empty, as it would match at every position and the loop
    // would not end.
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

// Rounds to whole units, so a text that is over by less than half a unit can print the same
// numbers as its box.
std::string size(float width, float height) {
    return std::to_string(static_cast<int>(std::lround(width))) + " x " +
           std::to_string(static_cast<int>(std::lround(height)));
}

// The boxes of one text size the player can pick, and how a finding names that size.
struct SizeBoxes {
    const design::TextBox& dialogue;
    const design::TextBox& choice;
    const design::TextBox& clock;
    // Goes straight after "box" in the message, so it is either empty or starts with a space.
    const char* named;
};

const SizeBoxes kSizes[] = {
    {design::kDialogueText, design::kChoiceText, design::kClockText, ""},
    {design::kDialogueTextLarge, design::kChoiceTextLarge, design::kClockTextLarge,
     " at the large text size"},
};

void fit(const engine::TextFit& font, const design::TextBox& box, const SizeBoxes& sizes,
         const std::string& text, const std::string& what, const ChapterScript& script, int line,
         Findings& findings) {
    // Empty text counts as fitting and is never measured.
    if (text.empty() || font.fits(text, box.fontSize, box.width, box.height)) return;
    // Only the width is given here, to learn how tall the text gets; without a measurement the
    // message just says "more".
    std::optional<engine::TextFit::Size> measured = font.measure(text, box.fontSize, box.width);
    std::string extent = measured ? size(measured->width, measured->height) : "more";
    findings.error(script.label, line,
                   what + " does not fit its box" + sizes.named + ": " + extent + " at size " +
                       std::to_string(static_cast<int>(std::lround(box.fontSize))) +
                       ", the box is " + size(box.width, box.height));
}

}  // namespace

void checkTextFit(const ChapterScript& script, const engine::TextFit& font, Findings& findings) {
    for (int i = 0; i < script.count(); ++i) {
        const lovelines::DialogueLine& r = script.lines[static_cast<size_t>(i)];
        const std::string kind = kindOf(r);
        for (const SizeBoxes& sizes : kSizes) {
            if (kind == "dialogue") {
                // Each "Kara" grows from 4 to 12 characters, so the message mentions the swap;
                // otherwise the line as written might look short enough.
                bool renamed = r.content.find("Kara") != std::string::npos;
                fit(font, sizes.dialogue, sizes,
                    replaceAll(std::string(r.content), "Kara", kLongestName),
                    renamed ? std::string("the text (with Kara named ") + kLongestName + ")"
                            : std::string("the text"),
                    script, i + 1, findings);
            } else if (kind == "Options") {
                for (size_t e = 0; e < r.options.size(); ++e)
                    fit(font, sizes.choice, sizes, splitEntry(r.options[e]).label(),
                        "choice entry " + std::to_string(e + 1), script, i + 1, findings);
            } else if (kind == "Animation" && r.content == "ClockAnimation" &&
                       !r.position.empty()) {
                // On a clock record the position field holds the words put before " Later".
                fit(font, sizes.clock, sizes, std::string(r.position) + " Later",
                    "the clock's text", script, i + 1, findings);
            }
        }
    }
}

}  // namespace storycheck
