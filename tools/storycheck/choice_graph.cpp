/*
 * Draws a chapter as a DOT digraph in two passes. The first collects the records where a node has
 * to begin: record 0 and the targets of jumps and picks. The second goes breadth-first from record
 * 0, follows each run of records to a choice set, a jump, the chapter's end or the next start, and
 * writes the node with its edges at once. So a run that no way leads to is not drawn, and a run
 * reached twice is drawn once.
 */
#include "choice_graph.h"

#include <deque>
#include <set>

#include "choice_entry.h"
#include "story/script_reader.h"
#include "story_flow.h"

namespace storycheck {
namespace {

using lovelines::script::parseInt32;

constexpr size_t kLabelText = 40;

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Steps back while the byte at the cut continues a character, so none is split: with a two-byte
// character at bytes 39 and 40, the first 39 bytes remain.
std::string shortened(const std::string& text) {
    if (text.size() <= kLabelText) return text;
    size_t cut = kLabelText;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    return text.substr(0, cut) + "...";
}

// Targets are 0-based record indexes below count(). For any other content there is no target, and
// walk() goes on to the next record as after a plain line.
std::optional<int32_t> jumpTarget(const ChapterScript& s, int32_t line) {
    std::optional<int32_t> t = parseInt32(s.lines[static_cast<size_t>(line)].content);
    if (!t || *t < 0 || *t >= s.count()) return std::nullopt;
    return t;
}

// `to` is a DOT node name: "n12" for the run starting at record 12, "end" or "pastEnd".
struct Edge {
    std::string to, label;
    bool choice = false;
};

struct Node {
    int32_t first = 0, last = 0;
    std::string text;
    std::vector<Edge> edges;
};

class GraphBuilder {
public:
    // The starts must be complete before write() runs, since walk() needs them to end a run where
    // another way comes in. The script is held by reference and must outlive the builder.
    explicit GraphBuilder(const ChapterScript& s) : s_(s) { findStarts(); }

    void write(std::ostream& out) {
        out << "digraph \"" << escaped(s_.label) << "\" {\n"
            << "  node [shape=box, fontname=\"DejaVu Sans\"];\n"
            << "  edge [fontname=\"DejaVu Sans\"];\n";
        std::deque<int32_t> todo{0};
        std::set<int32_t> seen{0};
        bool end = false, pastEnd = false;
        while (!todo.empty()) {
            int32_t start = todo.front();
            todo.pop_front();
            Node n = walk(start);
            out << "  n" << start << " [label=\"";
            if (n.first == n.last)
                out << "line " << n.first + 1;
            else
                out << "lines " << n.first + 1 << "-" << n.last + 1;
            // Shortening comes before escaping, so the cut cannot separate a backslash from the
            // character it escapes.
            if (!n.text.empty()) out << "\\n" << escaped(shortened(n.text));
            out << "\"];\n";
            for (const Edge& e : n.edges) {
                out << "  n" << start << " -> " << e.to;
                if (e.choice)
                    out << " [label=\"" << escaped(e.label) << "\"]";
                else
                    out << " [style=dashed]";
                out << ";\n";
                end = end || e.to == "end";
                pastEnd = pastEnd || e.to == "pastEnd";
                // Only record nodes have names starting with 'n'; "end" and "pastEnd" have nothing
                // to walk and are declared once after the loop.
                if (e.to.starts_with("n")) {
                    int32_t next = std::stoi(e.to.substr(1));
                    if (seen.insert(next).second) todo.push_back(next);
                }
            }
        }
        if (end) out << "  end [label=\"EndChapter\", shape=doublecircle];\n";
        if (pastEnd) out << "  pastEnd [label=\"runs past the last line\", shape=octagon];\n";
        out << "}\n";
    }

private:
    void findStarts() {
        starts_.insert(0);
        for (int32_t i = 0; i < s_.count(); ++i) {
            const lovelines::DialogueLine& r = s_.lines[static_cast<size_t>(i)];
            if (r.name == "AutoJump") {
                if (auto t = jumpTarget(s_, i)) starts_.insert(*t);
            } else if (r.name == "Options") {
                for (const auto& entry : r.options) {
                    Pick p = afterPick(s_, i, entry);
                    if (p.then != Pick::Then::Nowhere) starts_.insert(p.from);
                }
            }
        }
    }

    std::string nodeAt(int32_t line) const {
        return line < s_.count() ? "n" + std::to_string(line) : "pastEnd";
    }

    // With plain lines and starts 0 and 5, walk(0) covers records 0 to 4 and gets one dashed edge
    // to n5.
    Node walk(int32_t start) {
        Node n{start, start, {}, {}};
        for (int32_t i = start;; ++i) {
            if (i >= s_.count()) {
                n.last = s_.count() - 1;
                n.edges.push_back({"pastEnd", "", false});
                return n;
            }
            n.last = i;
            const lovelines::DialogueLine& r = s_.lines[static_cast<size_t>(i)];
            const std::string kind = kindOf(r);
            if (kind == "dialogue" && n.text.empty()) n.text = std::string(r.content);
            if (kind == "EndChapter") {
                n.edges.push_back({"end", "", false});
                return n;
            }
            if (kind == "Options") {
                for (const auto& entry : r.options) choiceEdge(n, i, entry);
                return n;
            }
            if (kind == "AutoJump") {
                if (auto t = jumpTarget(s_, i)) {
                    n.edges.push_back({nodeAt(*t), "", false});
                    return n;
                }
            }
            // The last record never passes this test; the next round then finds i at count() and
            // adds the pastEnd edge.
            if (i + 1 < s_.count() && starts_.count(i + 1)) {
                n.edges.push_back({nodeAt(i + 1), "", false});
                return n;
            }
        }
    }

    // "Go_PREMIUM:scene,4" is labelled "Go (premium) [Scene4]" if afterPick gives it a target.
    void choiceEdge(Node& n, int32_t line, std::string_view entry) {
        Pick p = afterPick(s_, line, entry);
        if (p.then == Pick::Then::Nowhere) return;
        ChoiceEntry e = splitEntry(entry);
        std::string label = e.label();
        if (e.premium()) label += " (premium)";
        if (e.action == "dress")
            label += " [dress " + e.argument + "]";
        else if (e.action == "scene")
            label += " [Scene" + e.argument + "]";
        else if (e.action != "line")
            label += " [next tap]";
        n.edges.push_back({nodeAt(p.from), label, true});
    }

    const ChapterScript& s_;
    std::set<int32_t> starts_;
};

}  // namespace

void writeChoiceGraph(const ChapterScript& script, std::ostream& out) {
    if (script.count() == 0) {
        out << "digraph \"" << escaped(script.label) << "\" {\n}\n";
        return;
    }
    GraphBuilder(script).write(out);
}

}  // namespace storycheck
