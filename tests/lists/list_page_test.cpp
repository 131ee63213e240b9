/*
 * Checks BuildListPage against fixed expected text: kHead and kTail are the page's constant start
 * and end, and Row builds one expected table row. Rows are numbered by line position in the list
 * file. The history list shows field 1 and the local list field 0, each unescaped, cut for display
 * and then escaped for HTML, while the title attribute keeps the whole name. A list with no shown
 * names yields a single placeholder row, and PageFileOf maps each list file to its page.
 */
#include "core/lists/list_page.h"

#include <gtest/gtest.h>

#include <string>

namespace tevano {
namespace {

const std::string kHead =
    "<html><head><title></title><style type=\"text/css\">*{margin:0;padding:0;border:0px;}body{"
    "overflow:auto;background:#212121;}html{scrollbar-face-color:#2A2929;scrollbar-highlight-"
    "color:#353434;scrollbar-shadow-color:#000000;scrollbar-3dlight-color:#000000;scrollbar-"
    "arrow-color:#515151;scrollbar-track-color:#1F1D1C;scrollbar-darkshadow-color:#201F1E;}a:link"
    ",a:visited,a:active,a:hover{color:#ffffff;text-decoration:none;display:block}td{padding-left"
    ":3px;height:22px;line-height:22px;font-size:12px;border-bottom:1px solid #161616;color:"
    "#9C9C81;}td img{width:11px;height:11px;margin-top:6px;}</style></head><body oncontextmenu="
    "\"return false\" ondragstart=\"return false\"><table id=\"v1\" width=\"99%\" cellpadding=\"0\""
    " cellspacing=\"0\" border=\"0\">";
const std::string kTail =
    "</table><div style='dispaly:none' id='vd'></div><script type=\"text/javascript\">\r\n"
    "var obj=document.getElementById(\"v1\");\r\nvar obj1=document.getElementById(\"vd\");\r\n"
    "for(var i=0;i<obj.rows.length;i++){\r\nobj.rows[i].onmouseover=function(){obj1.style."
    "background=this.style.backgroundColor;this.style.background='#312D26';this.cells[1].style."
    "display ='block';this.cells[2].style.display = 'none';}\r\nobj.rows[i].onmouseout=function()"
    "{this.style.background=obj1.style.background;this.cells[1].style.display = 'none';this.cells"
    "[2].style.display = 'block';}}\r\n</script></body></html>\r\n\r\n";

std::string Row(int n, const std::string& title, const std::string& shown) {
    const std::string k = std::to_string(n);
    return "<tr><td align=left width=95%><a title=\"" + title + "\" href=open://" + k +
           "><font color=#9C9C81> " + k + "</font> " + shown +
           "</a></td><td width=4% style='display:none'><a href=delk://" + k +
           "><img src=\"i.gif\" alt=\"删除\"></a></td><td>&nbsp;</td></tr>";
}

TEST(BuildListPage, WritesTheFixedPageAroundTheRows) {
    struct Case {
        const char* name;
        std::string list;
        const char* file;
        std::string rows;
    };
    // zh14 is fourteen %u4E2D escapes, the escaped form of text14.
    const std::string zh14 =
        "%u4E2D%u4E2D%u4E2D%u4E2D%u4E2D%u4E2D%u4E2D%u4E2D%u4E2D%u4E2D"
        "%u4E2D%u4E2D%u4E2D%u4E2D";
    std::string text14;
    for (int i = 0; i < 14; ++i) text14 += "中";
    // Lines without "|" and empty lines make no row but still count, so "2|b|e" becomes row 4.
    // Escapes such as %22 and %3E are decoded first, and the characters then become entities, the
    // apostrophe as &#39;.
    const Case cases[] = {
        {"empty list", "\r\n", "date.dat", "<tr><td colspan=2 align=center>暂无记录</td></tr>"},
        {"no file content", "", "date_f.dat", "<tr><td colspan=2 align=center>暂无记录</td></tr>"},
        {"history shows field 1 unescaped", "7|A%20b|e|qvod|x|1|1|0\r\n\r\n", "date.dat",
         Row(1, "A b", "A b")},
        {"local shows field 0 unescaped", "my%20clip.webm|/v/c.webm|0\r\n", "date_f.dat",
         Row(1, "my clip.webm", "my clip.webm")},
        {"a line without | keeps its number", "1|a|e\r\njunk\r\n\r\n2|b|e\r\n", "date.dat",
         Row(1, "a", "a") + Row(4, "b", "b")},
        {"14 wide characters fit", "1|" + zh14 + "|e\r\n", "date.dat", Row(1, text14, text14)},
        {"15 are cut to 14, the title stays whole", "1|" + zh14 + "%u6587|e\r\n", "date.dat",
         Row(1, text14 + "文", text14)},
        {"an empty name is no row", "1||e\r\n2|x|e\r\n", "date.dat", Row(2, "x", "x")},
        {"only empty names", "1||e\r\n", "date.dat",
         "<tr><td colspan=2 align=center>暂无记录</td></tr>"},
        {"markup in a title is text", "1|%22%3E%3Cscript%3Ealert(1)%3C/script%3E|e\r\n", "date.dat",
         Row(1, "&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
             "&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;")},
        {"quote and ampersand", "Tom & Jerry's \"best\".mkv|/v/t.mkv|0\r\n", "date_f.dat",
         Row(1, "Tom &amp; Jerry&#39;s &quot;best&quot;.mkv",
             "Tom &amp; Jerry&#39;s &quot;best&quot;.mkv")},
    };
    for (const auto& c : cases) {
        // The whole page is compared, so any change to the head or tail text fails every case.
        EXPECT_EQ(BuildListPage(c.list, c.file), kHead + c.rows + kTail) << c.name;
    }
}

TEST(BuildListPage, CutsTheShownNameBeforeEscapingIt) {
    // 27 letters then "&": the cut keeps 28 characters, escaping comes after.
    const std::string name = std::string(27, 'a') + "&b";
    const std::string page = BuildListPage(name + "|/v/x|0\r\n", "date_f.dat");
    // The cut keeps 27 letters and the "&", and escaping afterwards turns it into &amp;; cutting
    // after escaping would leave a bare "&".
    EXPECT_NE(page.find("</font> " + std::string(27, 'a') + "&amp;</a>"), std::string::npos);
}

TEST(PageFileOf, NamesThePageOfEachList) {
    EXPECT_EQ(PageFileOf("date.dat"), "c.htm");
    EXPECT_EQ(PageFileOf("date_f.dat"), "f.htm");
}

}  // namespace
}  // namespace tevano
