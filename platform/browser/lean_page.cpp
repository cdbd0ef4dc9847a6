#include "platform/browser/lean_page.h"

#include "platform/browser/page_script.h"

#include <QVariantList>
#include <QVariantMap>
#include <cmath>

namespace browser {

namespace {

// The writes are the page script's (page_script.cpp), here in the page's own world: a page that
// has replaced window.scrollTo and the like only changes what happens to itself. A write that
// throws still leaves the facts answered. The engine's scroll animation is off (its default),
// so a page that asks for smooth scrolling is already where it was sent when the answer is read.
const char kLeanPage[] = R"JS((function () {
  'use strict';
  var P = {
    PAGE_WRITES
  };
  try { CALL } catch (e) {}
  function box(el) {
    if (!el) return [0, 0, 0, 0, 0, 0, 0, 0];
    return [el.scrollLeft | 0, el.scrollTop | 0, el.offsetWidth | 0, el.offsetHeight | 0,
            el.clientWidth | 0, el.clientHeight | 0, el.scrollWidth | 0, el.scrollHeight | 0];
  }
  var b = document.body;
  var r = {
    title: String(document.title),
    quirks: document.compatMode !== 'CSS1Compat',
    bodyScroll: b ? String(b.getAttribute('scroll') || '') : '',
    bodyZoom: b ? String(b.style.zoom || '') : '',
    hasFocus: document.hasFocus(),
    body: box(b),
    documentElement: box(document.documentElement)
  };
  if (TEXTS & 2) r.innerText = b ? String(b.innerText) : '';
  if (TEXTS & 4) r.innerHTML = b ? String(b.innerHTML) : '';
  if (TEXTS & 8) {
    var i, im = document.images, ln = document.getElementsByTagName('link');
    r.images = [];
    for (i = 0; i < im.length && i < 2000; i++) r.images.push(String(im[i].src));
    r.links = [];
    for (i = 0; i < ln.length && i < 2000; i++)
      r.links.push([String(ln[i].getAttribute('rel') || ''), String(ln[i].href || '')]);
  }
  return r;
})())JS";

// As the page script clips its texts.
constexpr qsizetype kMaxLeanText = 4 * 1024 * 1024;

bool textOf(const QVariant& v, QString* out)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    *out = v.toString().left(kMaxLeanText);
    return true;
}

bool flagOf(const QVariant& v, bool* out)
{
    if (v.typeId() != QMetaType::Bool)
        return false;
    *out = v.toBool();
    return true;
}

bool boxOf(const QVariant& v, ElementBox* out)
{
    if (v.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList l = v.toList();
    if (l.size() != 8)
        return false;
    int n[8];
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        const double d = l[i].toDouble(&ok);
        if (!ok || !std::isfinite(d) || l[i].typeId() == QMetaType::QString ||
            l[i].typeId() == QMetaType::Bool)
            return false;
        n[i] = int(qBound(-10000000.0, d, 10000000.0));
    }
    *out = ElementBox{n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]};
    return true;
}

} // namespace

QString leanPageScript(const QString& call, int texts)
{
    // Every write asks for the script (a tab switch's focus among them): the program's writes
    // are put in once, ahead of the call; only the short part after it, which reads the texts
    // asked, is filled in for each script.
    struct Around {
        QString before, after;
    };
    static const Around around = [] {
        QString script = QString::fromLatin1(kLeanPage);
        script.replace(QLatin1String("PAGE_WRITES"), pageWriteMembers());
        const qsizetype at = script.indexOf(QLatin1String("CALL"));
        return Around{script.left(at), script.mid(at + 4)};
    }();
    QString after = around.after;
    after.replace(QLatin1String("TEXTS"),
                  QString::number(texts & (kBodyText | kBodyMarkup | kLeanLists)));
    if (call.isEmpty())
        return around.before + after;
    return around.before + QLatin1String("P.") + call + QLatin1Char(';') + after;
}

LeanFacts leanFactsOf(const QVariant& answer)
{
    LeanFacts f;
    if (answer.typeId() != QMetaType::QVariantMap)
        return f;
    const QVariantMap m = answer.toMap();
    f.valid = textOf(m.value(QStringLiteral("title")), &f.title) &&
              flagOf(m.value(QStringLiteral("quirks")), &f.quirks) &&
              textOf(m.value(QStringLiteral("bodyScroll")), &f.bodyScroll) &&
              textOf(m.value(QStringLiteral("bodyZoom")), &f.bodyZoom) &&
              flagOf(m.value(QStringLiteral("hasFocus")), &f.hasFocus) &&
              boxOf(m.value(QStringLiteral("body")), &f.body) &&
              boxOf(m.value(QStringLiteral("documentElement")), &f.documentElement);
    if (!f.valid)
        return LeanFacts{};
    QString text;
    if (textOf(m.value(QStringLiteral("innerText")), &text))
        f.innerText = text;
    if (textOf(m.value(QStringLiteral("innerHTML")), &text))
        f.innerHTML = text;
    // As many entries as the page script lists; an entry of another shape is left out.
    constexpr qsizetype kMaxLeanList = 2000;
    const QVariant images = m.value(QStringLiteral("images"));
    if (images.typeId() == QMetaType::QVariantList) {
        f.images.emplace();
        for (const QVariant& v : images.toList())
            if (f.images->size() < kMaxLeanList && textOf(v, &text))
                f.images->append(ImageFacts{text});
    }
    const QVariant links = m.value(QStringLiteral("links"));
    if (links.typeId() == QMetaType::QVariantList) {
        f.links.emplace();
        for (const QVariant& v : links.toList()) {
            const QVariantList pair = v.toList();
            QString rel, href;
            if (f.links->size() < kMaxLeanList && v.typeId() == QMetaType::QVariantList &&
                pair.size() == 2 && textOf(pair[0], &rel) && textOf(pair[1], &href))
                f.links->append(LinkFacts{rel, href});
        }
    }
    return f;
}

void takeLeanAnswer(const LeanFacts& answer, const LeanPending& pending, PageFacts* facts,
                    bool* quirks)
{
    *quirks = answer.quirks;
    ElementBox body = answer.body;
    ElementBox documentElement = answer.documentElement;
    if (pending.newerAsks) {
        if (pending.scrollTarget) {
            ElementBox& holder = answer.quirks ? body : documentElement;
            holder.scrollLeft = qBound(0, pending.scrollTarget->x(),
                                       qMax(0, holder.scrollWidth - holder.clientWidth));
            holder.scrollTop = qBound(0, pending.scrollTarget->y(),
                                      qMax(0, holder.scrollHeight - holder.clientHeight));
        }
    } else {
        facts->bodyScroll = answer.bodyScroll;
        facts->bodyZoom = answer.bodyZoom;
        facts->hasFocus = answer.hasFocus;
    }
    facts->body = body;
    facts->documentElement = documentElement;
}

} // namespace browser
