#pragma once
// Fixed names shared by the scripts, the loader and the stage.
#include <string_view>

namespace lovelines {

class Constants {
public:
    // Language folders of the chapter scripts, each with its trailing "/".
    static constexpr std::string_view ENGLISH_FOLDER = "English/";
    static constexpr std::string_view PORTUGUESE_FOLDER = "Portuguese/";
    static constexpr std::string_view FRENCH_FOLDER = "French/";
    static constexpr std::string_view SPANISH_FOLDER = "Spanish/";
    static constexpr std::string_view ITALIAN_FOLDER = "Italian/";

    // Speakers with a figure of their own.
    static constexpr std::string_view ALEX_NAME = "Alex";
    static constexpr std::string_view BLAKE_NAME = "Blake";
    static constexpr std::string_view FATHER_NAME = "Dad";
    static constexpr std::string_view SARA_NAME = "Sara";
    static constexpr std::string_view MAX_NAME = "Max";
};

}  // namespace lovelines
