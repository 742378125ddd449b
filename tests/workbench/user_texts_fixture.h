// SPDX-License-Identifier: GPL-3.0-or-later
// A test's own user data folder: XDG_DATA_HOME points into a scratch folder while the test runs,
// so the user's texts of the machine are never seen or written.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "temp_dir.h"

namespace quorel::test {

// A small OSIS book (two verses of Genesis, one pointed and accented, one with a qere note), and
// one of Exodus, as the Open Scriptures Hebrew Bible writes them.
inline constexpr char kFixtureGenesis[] = R"(<?xml version="1.0" encoding="utf-8"?>
<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace">
  <osisText osisIDWork="OSHB"><div type="book" osisID="Gen"><chapter osisID="Gen.1">
    <verse osisID="Gen.1.1"><w>בְּ/רֵאשִׁ֖ית</w> <w>בָּרָ֣א</w><seg type="x-sof-pasuq">׃</seg></verse>
    <verse osisID="Gen.1.2"><w>אהל/ה</w><note type="variant"><catchWord>אהל/ה</catchWord><rdg type="x-qere"><w>אָֽהֳל/וֹ֙</w></rdg></note></verse>
  </chapter></div></osisText>
</osis>
)";
inline constexpr char kFixtureExodus[] = R"(<?xml version="1.0" encoding="utf-8"?>
<osis xmlns="http://www.bibletechnologies.net/2003/OSIS/namespace">
  <osisText><div type="book" osisID="Exod"><chapter osisID="Exod.1">
    <verse osisID="Exod.1.1"><w>ו/אלה</w> <w>שמות</w></verse>
  </chapter></div></osisText>
</osis>
)";

class UserDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
      old_xdg_ = old;
    }
    setenv("XDG_DATA_HOME", (dir_.path() / "data").c_str(), 1);
    std::filesystem::create_directory(dir_.path() / "books");
    dir_.Write("books/Gen.xml", kFixtureGenesis);
    dir_.Write("books/Exod.xml", kFixtureExodus);
  }
  void TearDown() override {
    if (old_xdg_) {
      setenv("XDG_DATA_HOME", old_xdg_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }
  std::filesystem::path Texts() const { return dir_.path() / "data" / "quorel" / "texts"; }
  std::filesystem::path Books() const { return dir_.path() / "books"; }

  TempDir dir_;

 private:
  std::optional<std::string> old_xdg_;
};

}  // namespace quorel::test
