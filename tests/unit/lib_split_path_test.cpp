// SplitPath's parts for drive paths, UNC paths, URLs and bare names.
#include <gtest/gtest.h>
#include "lib/split_path.h"

namespace tdw::lib {
namespace {

// Runs SplitPathText over a table of paths and compares all five returned parts with the expected
// text.
TEST(SplitPathText, Parts) {
    struct Case {
        const char16_t *path, *name, *dir, *ext, *noExt, *drive;
    };
    // Only the last dot splits the name, so "file.tar.gz" gives extension "gz" and nameNoExt
    // "file.tar", while ".bashrc" is all extension with an empty nameNoExt. A dot in a folder such
    // as "dir.d" does not count. Either slash separates, and dir drops the separator, even at a
    // drive root. Server plus share, or scheme plus host, fills drive; with nothing after it,
    // fileName stays empty.
    const Case cases[] = {
        {u"C:\\My Documents\\Address List.txt", u"Address List.txt", u"C:\\My Documents", u"txt", u"Address List", u"C:"},
        {u"C:\\file.tar.gz", u"file.tar.gz", u"C:", u"gz", u"file.tar", u"C:"},
        {u"C:\\dir.d\\noext", u"noext", u"C:\\dir.d", u"", u"noext", u"C:"},
        {u"C:\\dir\\", u"", u"C:\\dir", u"", u"", u"C:"},
        {u"C:name.txt", u"name.txt", u"C:", u"txt", u"name", u"C:"},
        {u"\\\\server\\share\\dir\\f.txt", u"f.txt", u"\\\\server\\share\\dir", u"txt", u"f", u"\\\\server\\share"},
        {u"\\\\server\\share", u"", u"\\\\server\\share", u"", u"", u"\\\\server\\share"},
        {u"https://example.com/a/b.html", u"b.html", u"https://example.com/a", u"html", u"b", u"https://example.com"},
        {u"https://example.com", u"", u"https://example.com", u"", u"", u"https://example.com"},
        {u"/usr/lib/x.so", u"x.so", u"/usr/lib", u"so", u"x", u""},
        {u"a/b\\c.d", u"c.d", u"a/b", u"d", u"c", u""},
        {u"plain", u"plain", u"", u"", u"plain", u""},
        {u".bashrc", u".bashrc", u"", u"bashrc", u"", u""},
        {u"", u"", u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        PathParts p = SplitPathText(c.path);
        EXPECT_EQ(p.fileName, String(c.name));
        EXPECT_EQ(p.dir, String(c.dir));
        EXPECT_EQ(p.extension, String(c.ext));
        EXPECT_EQ(p.nameNoExt, String(c.noExt));
        EXPECT_EQ(p.drive, String(c.drive));
    }
}

}  // namespace
}  // namespace tdw::lib
