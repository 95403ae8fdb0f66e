/*
 * Keeps findings in the order they were reported and sorts only pointers to them when printing, so
 * all() and append() still see the reported order.
 */
#include "findings.h"

#include <algorithm>

namespace storycheck {

void Findings::error(const std::string& file, int line, std::string message) {
    all_.push_back({file, line, Severity::Error, std::move(message)});
}

void Findings::warning(const std::string& file, int line, std::string message) {
    all_.push_back({file, line, Severity::Warning, std::move(message)});
}

void Findings::note(std::string message, const std::string& file) {
    all_.push_back({file, 0, Severity::Note, std::move(message)});
}

int Findings::count(Severity severity) const {
    return static_cast<int>(std::count_if(
        all_.begin(), all_.end(), [&](const Finding& f) { return f.severity == severity; }));
}

// `other` must be a different object: a vector must not insert a range of its own elements.
void Findings::append(const Findings& other) {
    all_.insert(all_.end(), other.all_.begin(), other.all_.end());
}

std::string describe(const Finding& f) {
    std::string out = f.file.empty() ? "storycheck" : f.file;
    if (f.line > 0) out += ":" + std::to_string(f.line);
    switch (f.severity) {
        case Severity::Note:
            out += ": note: ";
            break;
        case Severity::Warning:
            out += ": warning: ";
            break;
        case Severity::Error:
            out += ": error: ";
            break;
    }
    return out + f.message;
}

void Findings::print(std::ostream& out) const {
    std::vector<const Finding*> sorted;
    for (const Finding& f : all_) sorted.push_back(&f);
    // The stable sort keeps findings on the same line in reported order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding* a, const Finding* b) {
        bool aNote = a->severity == Severity::Note, bNote = b->severity == Severity::Note;
        // If just one of the two is a note, `a` goes first exactly when `b` is that note.
        if (aNote != bNote) return bNote;
        if (a->file != b->file) return a->file < b->file;
        return a->line < b->line;
    });
    for (const Finding* f : sorted) out << describe(*f) << '\n';
}

}  // namespace storycheck
