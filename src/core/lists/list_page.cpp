#include "core/lists/list_page.h"

#include "core/files/text_file.h"
#include "core/lists/escape_text.h"
#include "core/lists/fit_to_width.h"
#include "core/lists/html_escape.h"
#include "core/lists/list_fields.h"

namespace tevano {

namespace {

// The table "v1" receives the rows in place of "<vod>". kScript uses the div "vd" to keep a row's
// background while the mouse is over the row.
constexpr std::string_view kTemplate =
    "<html><head><title></title><style type=\"text/css\">"
    "*{margin:0;padding:0;border:0px;}body{overflow:auto;background:#212121;}"
    "html{scrollbar-face-color:#2A2929;scrollbar-highlight-color:#353434;"
    "scrollbar-shadow-color:#000000;scrollbar-3dlight-color:#000000;"
    "scrollbar-arrow-color:#515151;scrollbar-track-color:#1F1D1C;"
    "scrollbar-darkshadow-color:#201F1E;}"
    "a:link,a:visited,a:active,a:hover{color:#ffffff;text-decoration:none;display:block}"
    "td{padding-left:3px;height:22px;line-height:22px;font-size:12px;"
    "border-bottom:1px solid #161616;color:#9C9C81;}"
    "td img{width:11px;height:11px;margin-top:6px;}</style></head>"
    "<body oncontextmenu=\"return false\" ondragstart=\"return false\">"
    "<table id=\"v1\" width=\"99%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\"><vod></table>"
    "<div style='dispaly:none' id='vd'></div>";

// On hover a row gets the highlight colour, its second cell (the delete link) is shown and its
// third is hidden; leaving restores the saved colour and both cells.
constexpr std::string_view kScript =
    "<script type=\"text/javascript\">\r\n"
    "var obj=document.getElementById(\"v1\");\r\n"
    "var obj1=document.getElementById(\"vd\");\r\n"
    "for(var i=0;i<obj.rows.length;i++){\r\n"
    "obj.rows[i].onmouseover=function(){obj1.style.background=this.style.backgroundColor;"
    "this.style.background='#312D26';this.cells[1].style.display ='block';"
    "this.cells[2].style.display = 'none';}\r\n"
    "obj.rows[i].onmouseout=function(){this.style.background=obj1.style.background;"
    "this.cells[1].style.display = 'none';this.cells[2].style.display = 'block';}}\r\n"
    "</script></body></html>\r\n";

constexpr std::string_view kEmptyRow = "<tr><td colspan=2 align=center>暂无记录</td></tr>";

// Names of up to 14 characters are shown whole; longer ones are cut to 28 columns.
constexpr int kRowWidth = 28;

// The full name goes into a quoted attribute and both names are escaped: a title is outside
// text and must not break the row or add markup to a page the program trusts.
std::string Row(long long n, const std::string& full_name, const std::string& shown_name) {
    const std::string number = std::to_string(n);
    return "<tr><td align=left width=95%><a title=\"" + HtmlEscape(full_name) + "\" href=open://" +
           number + "><font color=#9C9C81> " + number + "</font> " + HtmlEscape(shown_name) +
           "</a></td><td width=4% style='display:none'><a href=delk://" + number +
           "><img src=\"i.gif\" alt=\"删除\"></a></td><td>&nbsp;</td></tr>";
}

}  // namespace

std::string PageFileOf(std::string_view list_file) {
    return list_file == "date.dat" ? "c.htm" : "f.htm";
}

std::string BuildListPage(std::string_view list_content, std::string_view list_file) {
    // Local records are name|path|position, so the name is field 0; history records start with the
    // id, so the title is field 1.
    const size_t name_field = list_file == "date_f.dat" ? 0 : 1;
    std::string rows;
    long long n = 0;
    // n counts every line, records or not, so each number stays the line's position in the file.
    for (const auto& line : SplitLines(list_content)) {
        ++n;
        if (line.find('|') == std::string::npos) continue;
        const auto fields = SplitFields(line);
        // A line holding "|" has at least two fields, so either index exists.
        const std::string full_name = UnescapeText(fields[name_field]);
        const std::string shown_name = FitToWidth(full_name, kRowWidth);
        // Only an empty name gives an empty shown name. That record gets no row, but its number is
        // still used up.
        if (shown_name.empty()) continue;
        rows += Row(n, full_name, shown_name);
    }
    // With no rows the table gets kEmptyRow, a single centred row spanning two cells.
    if (rows.empty()) rows = kEmptyRow;

    std::string page(kTemplate);
    page += kScript;
    // The five bytes of "<vod>" are replaced; the placeholder occurs once, in the template part
    // before the script.
    page.replace(page.find("<vod>"), 5, rows);
    page += "\r\n";
    return page;
}

}  // namespace tevano
