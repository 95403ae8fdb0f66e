/*
 * Splits sequence text at whitespace into steps with lengths in beats, adding up the position so
 * that bar lines can be checked. Faulty text raises a std::invalid_argument that quotes it.
 */
#include "music/steps.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

bool fillsBars(double beats, int beatsPerBar) {
    const double bars = beats / beatsPerBar;
    return std::abs(bars - std::round(bars)) < 1e-6;
}

double parseBeats(const std::string& token, const std::string& text) {
    // std::stod reports failure with invalid_argument or out_of_range, both logic_errors, so
    // either ends in the same message below.
    try {
        std::size_t used = 0;
        const double beats = std::stod(text, &used);
        // Requiring the whole text to be used rejects "1.5x", and lengths above zero keep the
        // arranger's pattern loops moving forward.
        if (used == text.size() && beats > 0) return beats;
    } catch (const std::logic_error&) {
    }
    throw std::invalid_argument("bad length in step '" + token + "'");
}

}  // namespace

std::vector<Step> parseSteps(std::string_view text, int beatsPerBar, Unmarked unmarked,
                             double firstBeats) {
    std::vector<Step> steps;
    std::istringstream in{std::string(text)};
    std::string token;
    double beats = unmarked == Unmarked::OneBar ? beatsPerBar : firstBeats;
    double position = 0;
    while (in >> token) {
        if (token == "|") {
            // The position counts from the start of the text, so a leading bar line passes.
            if (!fillsBars(position, beatsPerBar)) {
                throw std::invalid_argument("bar line after " + std::to_string(position) +
                                            " beats in '" + std::string(text) + "'");
            }
            continue;
        }
        Step step;
        const auto colon = token.find(':');
        step.symbol = token.substr(0, colon);
        if (colon != std::string::npos) {
            beats = parseBeats(token, token.substr(colon + 1));
        } else if (unmarked == Unmarked::OneBar) {
            // Undoes an earlier explicit length: with 4 beats a bar, "C:2 G" gives 2 and 4 beats,
            // whereas CarryOn gives 2 and 2.
            beats = beatsPerBar;
        }
        if (step.symbol.empty()) throw std::invalid_argument("empty step '" + token + "'");
        step.beats = beats;
        position += beats;
        steps.push_back(std::move(step));
    }
    return steps;
}

double totalBeats(const std::vector<Step>& steps) {
    double sum = 0;
    for (const Step& s : steps) sum += s.beats;
    return sum;
}

}  // namespace synth
