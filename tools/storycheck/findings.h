#pragma once
// What storycheck found, one entry per problem, printed the way compilers print theirs:
// "English/Dialogue3.txt:57: error: ...".
#include <ostream>
#include <string>
#include <vector>

namespace storycheck {

enum class Severity { Note, Warning, Error };

struct Finding {
    std::string file;  // as the writer knows it: "English/Dialogue3.txt"; empty for the whole run
    int line = 0;      // 1-based as an editor shows it; 0 for the whole file
    Severity severity = Severity::Error;
    std::string message;
};

class Findings {
public:
    void error(const std::string& file, int line, std::string message);
    void warning(const std::string& file, int line, std::string message);
    void note(std::string message, const std::string& file = {});

    const std::vector<Finding>& all() const { return all_; }
    int count(Severity severity) const;
    bool hasErrors() const { return count(Severity::Error) > 0; }
    void append(const Findings& other);

    // In file order, then line order; notes last.
    void print(std::ostream& out) const;

private:
    std::vector<Finding> all_;
};

std::string describe(const Finding& finding);

}  // namespace storycheck
