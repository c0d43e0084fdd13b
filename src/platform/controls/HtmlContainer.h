// The web page's drawing and its callbacks: the container through which
// the HTML and CSS engine (litehtml) measures text in our fonts, draws text,
// backgrounds, borders, list markers and pictures through a device
// context, reads the page's style sheets and pictures from the machine's
// files, and reports link clicks and cursor changes to the browser.
#pragma once

#include "HtmlPictures.h"

#include <litehtml/litehtml.h>
#include <win/gdi.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::controls {

class HtmlContainer : public litehtml::document_container {
public:
    struct Callbacks {
        // A click on a link, with the address as the page wrote it.
        std::function<void(const std::string&)> link;
        // The CSS cursor the mouse is over ("pointer", "auto", ...).
        std::function<void(const std::string&)> cursor;
        // The page's view: width and height in pixels.
        std::function<SIZE()> view;
    };

    explicit HtmlContainer(Callbacks callbacks);
    ~HtmlContainer();
    HtmlContainer(const HtmlContainer&) = delete;
    HtmlContainer& operator=(const HtmlContainer&) = delete;

    // The address of the page being shown: relative addresses in it are read
    // against it. Forgets the pictures and style sheets of the page before.
    void StartPage(const std::string& address);
    const std::string& Base() const { return base_; }
    // The device context that drawing goes to, between the two calls.
    void BeginDraw(HDC hdc) { dc_ = hdc; }
    void EndDraw();

    // The style sheets the page may import, at most (a style sheet is read
    // once per page, so an import loop ends as well).
    static constexpr int kMaxImports = 64;
    // The largest style sheet read.
    static constexpr size_t kMaxStyleSheet = 1 << 20;

    // litehtml::document_container.
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font;
    // The picture an address of the page names, or null.
    const platform::Image* Picture(const char* src, const char* baseurl);

    Callbacks callbacks_;
    std::string base_;
    HDC dc_ = nullptr;
    HDC measure_dc_ = nullptr;
    std::vector<int> clips_; // SaveDC levels of the clips set
    std::map<Font*, std::unique_ptr<Font>> fonts_;
    HtmlPictures pictures_;
    std::set<std::string> imported_;
};

} // namespace platform::controls
