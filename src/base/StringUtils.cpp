#include "base/StringUtils.h"

#include <bit>

namespace cmn
{

namespace
{
// clang-format off
constexpr const char* microphoneWords[] {
    "microphone", "mikrofoon", "mikrofon", "ማይክሮፎን", "ميكروفون", "խոսափող",
    "mikrofonoa", "мікрафон", "মাইক্রোফোন", "микрофон", "micròfon", "mikropono",
    "maikolofoni", "麦克风", "麥克風", "microfoon", "mikrofono", "mikrofoni",
    "mikrofoan", "micrófono", "მიკროფონი", "μικρόφωνο", "માઇક્રોફોન", "mikwofòn",
    "makirufo", "hljóðnema", "igwe okwu", "mikropon", "micreafón", "microfono",
    "マイク", "ಮೈಕ್ರೊಫೋನ್", "មីក្រូហ្វូន", "mikoro", "마이크로폰", "mîkrofon",
    "mikrofonas", "mikrô", "മൈക്രോഫോൺ", "mikrofonu", "hopuoro", "मायक्रोफोन",
    "မိုက်ခရိုဖုန်း", "माइक्रोफोन", "ମାଇକ୍ରୋଫୋନ୍ |", "مايکروفون", "میکروفون", "masini faaleoteleleo",
    "microfòn", "maekrofono", "maikorofoni", "مائڪروفون", "මයික්‍රෝෆෝනය", "mikrofón",
    "makarafoonka", "kipaza sauti", "మైక్రోఫోన్", "ไมโครโฟน", "мікрофон", "مائکروفون",
    "مىكروفون", "cái mic cờ rô", "meicroffon", "imakrofoni", "מיקראָפאָן", "gbohungbohun",
    "umbhobho",
};

/** Every step-th code point from first to last is a capital, whose small letter lies at the offset. */
struct Capitals
{
    juce::juce_wchar first, last;
    int step, offset;
};

// Only pairs that are equally long in UTF-8.
constexpr Capitals capitals[] {
    // Basic Latin, Latin-1 and Latin Extended-A
    { 0x0041, 0x005A, 1, 0x20 }, { 0x00C0, 0x00D6, 1, 0x20 }, { 0x00D8, 0x00DE, 1, 0x20 },
    { 0x0100, 0x0136, 2, 1 }, { 0x0139, 0x0147, 2, 1 }, { 0x014A, 0x0176, 2, 1 }, { 0x0179, 0x017D, 2, 1 },
    // Latin Extended-B
    { 0x0182, 0x0184, 2, 1 }, { 0x0187, 0x018B, 4, 1 }, { 0x0191, 0x0198, 7, 1 }, { 0x01A0, 0x01A4, 2, 1 },
    { 0x01A7, 0x01AC, 5, 1 }, { 0x01AF, 0x01B3, 4, 1 }, { 0x01B5, 0x01B8, 3, 1 }, { 0x01BC, 0x01BC, 1, 1 },
    { 0x01C4, 0x01CA, 3, 2 }, { 0x01C5, 0x01CB, 3, 1 }, { 0x01CD, 0x01DB, 2, 1 }, { 0x01DE, 0x01EE, 2, 1 },
    { 0x01F1, 0x01F1, 1, 2 }, { 0x01F2, 0x01F4, 2, 1 }, { 0x01F8, 0x021E, 2, 1 }, { 0x0222, 0x0232, 2, 1 },
    { 0x023B, 0x023B, 1, 1 },
    // Greek and Coptic
    { 0x0370, 0x0372, 2, 1 }, { 0x0376, 0x0376, 1, 1 }, { 0x037F, 0x037F, 1, 0x74 }, { 0x0386, 0x0386, 1, 0x26 },
    { 0x0388, 0x038A, 1, 0x25 }, { 0x038C, 0x038C, 1, 0x40 }, { 0x038E, 0x038F, 1, 0x3F },
    { 0x0391, 0x03A1, 1, 0x20 }, { 0x03A3, 0x03AB, 1, 0x20 }, { 0x03CF, 0x03CF, 1, 8 }, { 0x03D8, 0x03EE, 2, 1 },
    { 0x03F4, 0x03F4, 1, -0x23 }, { 0x03F7, 0x03F7, 1, 1 }, { 0x03F9, 0x03F9, 1, -7 }, { 0x03FD, 0x03FF, 1, -0x82 },
    // Cyrillic
    { 0x0400, 0x040F, 1, 0x50 }, { 0x0410, 0x042F, 1, 0x20 }, { 0x0460, 0x0480, 2, 1 }, { 0x048A, 0x04BE, 2, 1 },
    { 0x04C1, 0x04CD, 2, 1 }, { 0x04D0, 0x052E, 2, 1 },
    // Armenian and Georgian
    { 0x0531, 0x0556, 1, 0x30 }, { 0x10A0, 0x10C5, 1, 0x30 }, { 0x10C7, 0x10CD, 6, 0x30 },
    // Latin Extended Additional
    { 0x1E00, 0x1E94, 2, 1 }, { 0x1EA0, 0x1EFE, 2, 1 },
    // Greek Extended
    { 0x1F08, 0x1F0F, 1, -8 }, { 0x1F18, 0x1F1D, 1, -8 }, { 0x1F28, 0x1F2F, 1, -8 }, { 0x1F38, 0x1F3F, 1, -8 },
    { 0x1F48, 0x1F4D, 1, -8 }, { 0x1F59, 0x1F5F, 2, -8 }, { 0x1F68, 0x1F6F, 1, -8 }, { 0x1F88, 0x1F8F, 1, -8 },
    { 0x1F98, 0x1F9F, 1, -8 }, { 0x1FA8, 0x1FAF, 1, -8 }, { 0x1FB8, 0x1FB9, 1, -8 }, { 0x1FC8, 0x1FCB, 1, -0x56 },
    { 0x1FCC, 0x1FCC, 1, -9 }, { 0x1FD8, 0x1FD9, 1, -8 }, { 0x1FDA, 0x1FDB, 1, -0x64 }, { 0x1FE8, 0x1FE9, 1, -8 },
    { 0x1FEA, 0x1FEB, 1, -0x70 }, { 0x1FEC, 0x1FEC, 1, -7 },
    // Osage
    { 0x104B0, 0x104D3, 1, 0x28 },
};
// clang-format on

juce::juce_wchar toSmallLetter (juce::juce_wchar letter) noexcept
{
    for (const auto& range : capitals)
        if (letter >= range.first && letter <= range.last && (int) (letter - range.first) % range.step == 0)
            return (juce::juce_wchar) ((int) letter + range.offset);

    return letter;
}

/** The length of the well-formed sequence that starts here, or 0 for a stray byte. */
int getSequenceLength (const char* bytes) noexcept
{
    const auto leadingOnes = [bytes] (int index) { return std::countl_one ((unsigned char) bytes[index]); };
    const auto length = leadingOnes (0);

    if (length == 0)
        return 1;

    for (int i = 1; i < length; ++i)
        if (leadingOnes (i) != 1)
            return 0;

    const auto shortest = juce::CharPointer_UTF8::getBytesRequiredFor (*juce::CharPointer_UTF8 (bytes));
    return length > 1 && (size_t) length == shortest ? length : 0;
}
} // namespace

bool StringUtils::isMicrophoneName (const juce::String& name)
{
    return std::ranges::any_of (microphoneWords,
                                [&] (auto* word) { return containsIgnoreCase (name, juce::String::fromUTF8 (word)); });
}

bool StringUtils::containsIgnoreCase (const juce::String& text, const juce::String& part)
{
    return toLowerCase (text).contains (toLowerCase (part));
}

juce::String StringUtils::toLowerCase (const juce::String& text)
{
    auto utf8 = text.toStdString();
    return juce::String::fromUTF8 (toLowerCaseInPlace (utf8.data()));
}

char* StringUtils::toLowerCaseInPlace (char* utf8) noexcept
{
    for (auto* position = utf8; position != nullptr && *position != 0;)
    {
        const auto length = getSequenceLength (position);

        if (juce::CharPointer_UTF8 letter (position); length > 0)
            letter.write (toSmallLetter (*letter));

        position += std::max (length, 1);
    }

    return utf8;
}

bool StringUtils::isPlainUtf8 (std::string_view bytes) noexcept
{
    const std::string text (bytes);

    return text.find ('\0') == std::string::npos
           && juce::CharPointer_UTF8::isValidString (text.c_str(), static_cast<int> (text.size()))
           && juce::CharPointer_UTF8::getBytesRequiredFor (juce::CharPointer_UTF8 (text.c_str())) == text.size();
}

} // namespace cmn
