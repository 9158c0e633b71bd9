// What the desktop's opener is handed for a start-up map or a link: addresses with their
// scheme, existing files as absolute paths, and nothing else.
#include "dialog/open_target.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace torvenik {
namespace {

TEST(OpenTargetTest, AddressesWithTheirSchemeAndExistingFilesOnly) {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvenik_XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    const std::filesystem::path home = dir / "home";
    const std::filesystem::path work = dir / "work";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(work / "maps");
    for (const auto& file : {work / "地図 北区.png", work / "maps" / "kyoto.png", work / "-v",
                             home / "map.png", work / "a:b.png"})
        std::ofstream(file) << "x";
    const std::string w = work.string();
    const std::string h = home.string();
    using enum OpenTargetKind;
    struct Case {
        std::string text;
        OpenTargetKind kind;
        std::string argument;
    } cases[] = {
        {"https://maps.example.jp/?ll=35.6,139.7&z=15", kAddress,
         "https://maps.example.jp/?ll=35.6,139.7&z=15"},
        {"  http://www.example.jp/  ", kAddress, "http://www.example.jp/"},
        {"HTTPS://example.jp/", kAddress, "HTTPS://example.jp/"},
        {w + "/地図 北区.png", kFile, w + "/地図 北区.png"},
        {"地図 北区.png", kFile, w + "/地図 北区.png"},  // relative, existing
        {"maps/kyoto.png", kFile, w + "/maps/kyoto.png"},
        {"~/map.png", kFile, h + "/map.png"},
        {"file://" + w + "/%E5%9C%B0%E5%9B%B3%20%E5%8C%97%E5%8C%BA.png", kFile,
         w + "/地図 北区.png"},
        {"file://localhost" + w + "/-v", kFile, w + "/-v"},
        {"file:" + w + "/-v", kFile, w + "/-v"},
        {"-v", kFile, w + "/-v"},  // a file of that name, handed over as a path
        {"a:b.png", kFile, w + "/a:b.png"},
        {"", kNothing, ""},
        {"   ", kNothing, ""},
        // A text without a scheme is not guessed to be a web address.
        {"www.example.jp", kMissingFile, ""},
        {"oldmaps/kyoto.png", kMissingFile, ""},
        {"/no/such/map.png", kMissingFile, ""},
        {"~/gone.png", kMissingFile, ""},
        // A file address needs an absolute path on this machine.
        {"file:-v", kMissingFile, ""},
        {"file:maps/kyoto.png", kMissingFile, ""},
        {"file://otherhost" + w + "/-v", kMissingFile, ""},
        {"file://" + w + "/%2", kMissingFile, ""},
        // Only web addresses and files.
        {"javascript:alert(1)", kMissingFile, ""},
        {"smb://server/share/map.png", kMissingFile, ""},
        {"mailto:someone@example.jp", kMissingFile, ""},
        {"http:-v", kMissingFile, ""},
        {"https://", kMissingFile, ""},
    };
    for (const Case& c : cases) {
        const OpenTarget target = ResolveOpenTarget(c.text, h, w);
        EXPECT_EQ(target.kind, c.kind) << '[' << c.text << ']';
        EXPECT_EQ(target.argument, c.argument) << '[' << c.text << ']';
        EXPECT_FALSE(target.argument.starts_with('-')) << '[' << c.text << ']';
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace torvenik
