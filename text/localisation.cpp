#include "text/localisation.h"

#include "platform/ini_file.h"
#include "text/text_table_data.h"

namespace ventrio {
namespace {

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

bool IsLanguage(std::string_view code, std::string_view language) {
    return code == language;
}

Language ListLanguage(std::string_view code) {
    if (IsLanguage(code, "CHS")) {
        return Language::SimplifiedChinese;
    }
    if (IsLanguage(code, "CHT")) {
        return Language::TraditionalChinese;
    }
    if (IsLanguage(code, "DE")) {
        return Language::German;
    }
    return Language::English;
}

std::string LoadLanguageCode(const std::filesystem::path& labelFile) {
    if (labelFile.empty()) {
        return {};
    }
    return IniFile(labelFile).GetString(kLanguageSection, kLanguageKey);
}

namespace {

// The table of one language column (-1: no language, the common entries alone). The texts never
// change, so each table is built once and every TextTable of the process shares it: a load is a
// choice, not 590 copies.
const TextTable::Texts& TableOf(int column) {
    static const std::array<TextTable::Texts, 5> tables = [] {
        std::array<TextTable::Texts, 5> built;
        for (size_t table = 0; table < built.size(); ++table) {
            TextTable::Texts& texts = built[table];
            for (const CommonText& entry : CommonTexts()) {
                texts[static_cast<size_t>(entry.number)] = entry.text;
            }
            if (table == 0) {
                continue;
            }
            for (const LocalisedText& entry : LocalisedTexts()) {
                // A language the table leaves without a text shows the English one: a radio
                // button without its caption (ON, OFF) tells the user nothing.
                const char* text = entry.texts[table - 1];
                if (text == nullptr) {
                    text = entry.texts[static_cast<size_t>(Language::English)];
                }
                if (text != nullptr) {
                    texts[static_cast<size_t>(entry.number)] = text;
                }
            }
        }
        return built;
    }();
    return tables[static_cast<size_t>(column + 1)];
}

}  // namespace

void TextTable::Load(std::string_view languageCode) {
    int column = -1;
    if (IsLanguage(languageCode, "CHS")) {
        column = static_cast<int>(Language::SimplifiedChinese);
    } else if (IsLanguage(languageCode, "CHT")) {
        column = static_cast<int>(Language::TraditionalChinese);
    } else if (IsLanguage(languageCode, "EN")) {
        column = static_cast<int>(Language::English);
    } else if (IsLanguage(languageCode, "DE")) {
        column = static_cast<int>(Language::German);
    }
    m_texts = &TableOf(column);
}

const std::string& TextTable::Text(int entry) const {
    if (m_texts == nullptr || entry < 0 || entry >= kTextTableSize) {
        return EmptyText();
    }
    return (*m_texts)[static_cast<size_t>(entry)];
}

std::string_view FontFace(std::string_view code) {
    return IsLanguage(code, "CHS") || IsLanguage(code, "CHT") ? "黑体" : "Arial";
}

MainWindowFonts MainWindowFontsFor(std::string_view code) {
    MainWindowFonts fonts;
    fonts.face = FontFace(code);
    if (IsLanguage(code, "CHT")) {
        fonts.mainCharset = 0;
    }
    return fonts;
}

void Localisation::Load(std::string_view languageCode) {
    code = languageCode;
    texts.Load(languageCode);
}

void Localisation::CopyDpiLabelsFromTexts() {
    for (size_t i = 0; i < dpiLabels.size(); ++i) {
        dpiLabels[i] = texts.Text(40 + static_cast<int>(i));
    }
}

}  // namespace ventrio
