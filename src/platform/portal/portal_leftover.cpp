/*
 * Decides from a file's folder, name, kind and creation time whether the portal's picture file was
 * made for our request, so that only such a file is deleted.
 */
#include "platform/portal/portal_leftover.h"

#include <cctype>
#include <string_view>

namespace torvenik {

namespace {

bool Digits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "Screenshot_20260101_093000.png", and the same with a suffix before ".png" (a second
// picture within the same second).
bool NamedAsTheDesktopsScreenshot(std::string_view name) {
    constexpr std::string_view kPrefix = "Screenshot_", kSuffix = ".png";
    // The shortest accepted name has 30 characters (prefix 11, stamp 15, ".png" 4). Anything
    // between the stamp and ".png" passes.
    if (name.size() < kPrefix.size() + 15 + kSuffix.size() ||
        name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return false;
    const std::string_view stamp = name.substr(kPrefix.size(), 15);
    return Digits(stamp.substr(0, 8)) && stamp[8] == '_' && Digits(stamp.substr(9, 6));
}

}  // namespace

bool MadeForThisRequest(const PortalPictureFile& file, const std::string& picturesFolder,
                        int64_t requestSentMs) {
    // An empty pictures folder never matches, so when the folder is unknown nothing is deleted.
    return file.regularFile && !picturesFolder.empty() && file.folder == picturesFolder &&
           NamedAsTheDesktopsScreenshot(file.name) && file.createdMs >= requestSentMs;
}

}  // namespace torvenik
