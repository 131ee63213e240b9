/*
 * Checks SearchBox. sok_Click and Enter trim the soso caption and load search.asp in Webso with
 * the term percent-encoded as UTF-8, then hide Pic1 and show pso. A repeated term only switches
 * back, without a new load. The hint text fills an empty box.
 */
#include "core/web/search_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web_fixture.h"

using tevano::SearchBox;
using P = tevano::PaneEvents::Pane;

TEST(SearchBox, WhatIsSearched) {
    // Blank text, the hint, or text starting with the hint sends nothing. Spaces, &, #, % and +
    // are escaped, along with every non-ASCII byte.
    struct Case {
        std::string text;
        std::string sent;  // "" = no search
    } cases[] = {
        {"matrix", "matrix"},
        {"  matrix  ", "matrix"},
        {"     ", ""},
        {"", ""},
        {SearchBox::kHint, ""},
        {std::string(SearchBox::kHint) + "abc", ""},
        {"流浪 地球", "%E6%B5%81%E6%B5%AA%20%E5%9C%B0%E7%90%83"},
        {"Tom & Jerry #2 100%+", "Tom%20%26%20Jerry%20%232%20100%25%2B"},
    };
    for (const Case& c : cases) {
        WebFixture f;
        SearchBox box(*f.form);
        f.form->layout.soso.Caption = c.text;
        box.sok_Click();
        const auto& sent = f.pane(P::Webso).loaded;
        if (c.sent.empty()) {
            EXPECT_TRUE(sent.empty()) << c.text;
            EXPECT_TRUE(f.form->layout.Pic1.Visible);
            EXPECT_FALSE(f.form->layout.pso.Visible);
        } else {
            EXPECT_EQ(sent, std::vector<std::string>{f.base() + "search.asp?searchword=" + c.sent});
            EXPECT_FALSE(f.form->layout.Pic1.Visible);
            EXPECT_TRUE(f.form->layout.pso.Visible);
            EXPECT_FALSE(f.form->layout.w1.Visible);
        }
    }
}

TEST(SearchBox, EnterSearchesAndSameTermNavigatesOnce) {
    WebFixture f;
    SearchBox box(*f.form);
    f.form->layout.soso.Caption = "abc";
    int key = 'a';
    box.soso_KeyPress(key);
    EXPECT_EQ(key, 'a');
    EXPECT_TRUE(f.pane(P::Webso).loaded.empty());
    // 13 is Enter; the handler searches and sets the key to 0.
    key = 13;
    box.soso_KeyPress(key);
    EXPECT_EQ(key, 0);  // the key never reaches the box
    EXPECT_EQ(f.pane(P::Webso).loaded.size(), 1u);

    // Back to the catalogue, then the same term once more: the old results come back.
    ASSERT_TRUE(f.Click(P::Webso, "fanhome://"));
    f.form->layout.soso.Caption = " abc ";
    box.sok_Click();
    EXPECT_EQ(f.pane(P::Webso).loaded.size(), 1u);
    EXPECT_TRUE(f.form->layout.pso.Visible);
    EXPECT_FALSE(f.form->layout.Pic1.Visible);
    f.form->layout.soso.Caption = "abd";
    box.sok_Click();
    EXPECT_EQ(f.pane(P::Webso).loaded.size(), 2u);
    EXPECT_EQ(box.LastSearch, "abd");
}

TEST(SearchBox, HintComesAndGoes) {
    WebFixture f;
    SearchBox box(*f.form);
    f.form->layout.soso.Caption = SearchBox::kHint;
    // Clicking clears the hint. Losing focus or a form click refills it when the box is empty or
    // holds only spaces, and leaves real text alone.
    box.soso_Click();
    EXPECT_EQ(f.form->layout.soso.Caption, "");
    box.soso_LostFocus();
    EXPECT_EQ(f.form->layout.soso.Caption, SearchBox::kHint);
    f.form->layout.soso.Caption = "   ";
    box.Form_Click();
    EXPECT_EQ(f.form->layout.soso.Caption, SearchBox::kHint);
    f.form->layout.soso.Caption = "x";
    box.soso_LostFocus();
    box.soso_Click();
    EXPECT_EQ(f.form->layout.soso.Caption, "x");
}
