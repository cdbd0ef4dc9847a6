/*
 * Holds the page scripts as JavaScript texts and hands them out as strings, with no state kept
 * between calls. The bridge text is a template whose placeholder words are filled in at each call;
 * the others go out without substitution. In a page the hook and the bridge share the DOM but not
 * their script objects, so the hook leaves JSON in an attribute of the root element and fires an
 * event, and the bridge reads it there. The bridge stamps each message with its document's token
 * and queues it until the channel's transport is connected. The lean hook needs no bridge, since
 * it writes to the console.
 */
#include "platform/browser/page_script.h"

namespace browser {

namespace {

// Messages are JSON texts {kind, doc, ...}; "doc" names the document they come from, so that
// messages from a document that is no longer shown are dropped on our side.
const char kBridge[] = R"JS(
(function () {
  'use strict';
  if (window.__vbPage) return;
  var MAXTEXT = 4 * 1024 * 1024, MAXLIST = 2000;
  // What the program reads of its pages' costly facts (CostlyFacts): 1 the boxes with the
  // reports of the parsed and loaded document, 2 the text, 4 the markup.
  var WANT = WANTED_FACTS;
  var boxesNow = (WANT & 1) !== 0;
  // The costly facts the program reads of this document only after its load: the reports of
  // the parsed and the loaded document leave them out, so that the load ends without that work;
  // the boxes come once the page has drawn, the text and markup with the program's own ask at
  // the load's end. A load that hangs has them reported a second after the document was parsed.
  // They are the profile's at first (AFTER_LOAD); the browser's own word (__vbPage.later), sent
  // as the document is made, may come in time to change them.
  var afterLoad = AFTER_LOAD & WANT, deferring = true;
  if (afterLoad & 1) boxesNow = false;
  function deferred(group, whole) { return !whole && deferring && (afterLoad & group) !== 0; }
  var token = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var bridge = null, queue = [], calls = 0;
  function send(kind, data) {
    data = data || {};
    data.kind = kind;
    data.doc = token;
    var s;
    try { s = JSON.stringify(data); } catch (e) { return; }
    if (bridge) bridge(s); else queue.push(s);
  }
  function clip(s) {
    s = String(s == null ? '' : s);
    return s.length > MAXTEXT ? s.slice(0, MAXTEXT) : s;
  }
  function box(el) {
    if (!el) return [0, 0, 0, 0, 0, 0, 0, 0];
    return [el.scrollLeft | 0, el.scrollTop | 0, el.offsetWidth | 0, el.offsetHeight | 0,
            el.clientWidth | 0, el.clientHeight | 0, el.scrollWidth | 0, el.scrollHeight | 0];
  }
  function boxes() {
    return { body: box(document.body), documentElement: box(document.documentElement) };
  }
  function frameElements() { return document.querySelectorAll('iframe,frame'); }
  function facts(whole) {
    // The program's own ask after the load has the boxes left out of it, drawn or not.
    var b = document.body, f = boxesNow || (whole && (afterLoad & 1)) ? boxes() : {}, i;
    f.url = String(location.href);
    f.title = clip(document.title);
    f.readyState = String(document.readyState);
    f.quirks = document.compatMode !== 'CSS1Compat';
    f.bodyScroll = b ? clip(b.getAttribute('scroll') || '') : '';
    f.bodyZoom = b ? clip(b.style.zoom || '') : '';
    if ((WANT & 2) && !deferred(2, whole)) f.innerText = b ? clip(b.innerText) : '';
    // The markup changes only with the DOM, which is watched from the parsed document on: a
    // report with no change since the markup was last sent leaves it out, and the program keeps
    // the copy it has (the load's report mostly). The program's own ask gets it whole.
    if ((WANT & 4) && !deferred(4, whole) && (whole || !watcher || markupSent !== changes)) {
      f.innerHTML = b ? clip(b.innerHTML) : '';
      if (watcher) markupSent = changes;
    }
    f.images = [];
    var im = document.images;
    for (i = 0; i < im.length && i < MAXLIST; i++) f.images.push(clip(im[i].src));
    f.links = [];
    var ln = document.getElementsByTagName('link');
    for (i = 0; i < ln.length && i < MAXLIST; i++)
      f.links.push([clip(ln[i].getAttribute('rel') || ''), clip(ln[i].href || '')]);
    f.hasFocus = document.hasFocus();
    f.frames = [];
    var fr = frameElements();
    for (i = 0; i < fr.length && i < 200; i++) f.frames.push(clip(fr[i].src));
    return f;
  }
  // Reading the facts lays the page out and copies its whole text and markup, and each report
  // is parsed on the program's side. While the page loads, that work is kept to the two moments
  // the program waits for: the document parsed and the load's end. DOM changes are watched only
  // from the first of them on (the reports of those moments hold everything before), and a
  // report is sent only when something changed since the last one.
  var changes = 0, reported = -1, loaded = false, factsDue = false, watcher = null;
  var markupSent = -1;
  function sendFacts() {
    reported = changes;
    send('facts', facts());
  }
  function factsSoon() {
    changes++;
    if (factsDue) return;
    factsDue = true;
    // Before the load's end its own report follows anyway; a page whose load hangs still gets
    // its changes reported, later.
    setTimeout(function () {
      factsDue = false;
      if (reported !== changes) sendFacts();
    }, loaded ? 30 : 250);
  }
  function watchChanges() {
    if (watcher) return;
    watcher = new MutationObserver(factsSoon);
    watcher.observe(document, {
      childList: true, subtree: true, characterData: true, attributes: true });
  }
  var lastMove = 0;
  function pageEvent(type) {
    return function () {
      if (type === 'mousemove') {
        var now = Date.now();
        if (now - lastMove < 40) return;
        lastMove = now;
      }
      send('event', { type: type });
    };
  }
  ['mousedown', 'mouseup', 'mousemove', 'dblclick'].forEach(function (t) {
    document.addEventListener(t, pageEvent(t), true);
  });
  window.addEventListener('scroll', function () { send('scroll', boxes()); }, true);
  window.addEventListener('resize', function () { send('resize', boxes()); });
  window.addEventListener('focus', function () { send('focus', { hasFocus: document.hasFocus() }); });
  window.addEventListener('blur', function () { send('focus', { hasFocus: false }); });
  // Boxes not wanted with the reports come once the page has drawn its first frame after the
  // load, when its layout is there anyway: reading them then lays nothing out. A page out of
  // sight draws no frame, and a page whose load hangs has no load event: they get theirs later.
  function boxesOnceDrawn(waitMs) {
    if (boxesNow) return;
    function drawn() {
      if (boxesNow) return;
      boxesNow = true;
      send('boxes', boxes());
    }
    if (waitMs === 0 && window.requestAnimationFrame)
      requestAnimationFrame(function () { setTimeout(drawn, 0); });
    setTimeout(drawn, waitMs || 250);
  }
  document.addEventListener('DOMContentLoaded', function () {
    watchChanges();
    sendFacts();
    boxesOnceDrawn(1000);
    setTimeout(function () {
      if (!deferring) return;
      deferring = false;
      if (afterLoad & 6) sendFacts();
      if (afterLoad & 1) boxesOnceDrawn(0);
    }, 1000);
  });
  window.addEventListener('load', function () {
    loaded = true;
    watchChanges();
    sendFacts();
    deferring = false;
    boxesOnceDrawn(0);
  });
  // A frame element that finished loading (load does not bubble, but it can be caught).
  document.addEventListener('load', function (e) {
    var t = e.target;
    if (!t || (t.tagName !== 'IFRAME' && t.tagName !== 'FRAME')) return;
    var fr = frameElements();
    for (var i = 0; i < fr.length; i++)
      if (fr[i] === t) { send('frame', { index: i + 1, url: clip(t.src) }); break; }
  }, true);
  function relayed(name, fn) {
    document.addEventListener('vb-' + name, function () {
      var d = document.documentElement, v;
      try { v = JSON.parse(d.getAttribute('data-vb-' + name) || 'null'); } catch (e) { v = null; }
      if (Array.isArray(v)) fn(v);
    }, true);
  }
  relayed('open', function (v) {
    var url = String(v[0] || '');
    try { url = url ? new URL(url, location.href).href : ''; } catch (e) {}
    send('open', { url: clip(url), name: clip(v[1]), features: clip(v[2]) });
  });
  relayed('error', function (v) {
    send('event', { type: 'error', description: clip(v[0]), url: clip(v[1]), line: v[2] | 0 });
  });
  // A document that is already parsed (written by document.open) has no DOMContentLoaded to come.
  if (document.readyState !== 'loading') watchChanges();
  window.__vbPage = {
    facts: function () { return JSON.stringify(facts(true)); },
    later: function (groups) {
      if (!deferring) return;
      afterLoad = groups & WANT;
      boxesNow = (WANT & 1) !== 0 && !(afterLoad & 1);
    },
    PAGE_WRITES
  };
  send('hello', { url: String(location.href) });
  // Reports are calls of the bridge object's report method, written straight to the channel's
  // transport. The channel's own client would first ask for the object's description and wait
  // for the answer; during a load that answer came after the engine's end of the load, so every
  // report of the load (the document's greeting, its facts) waited in the queue and the page's
  // completion waited for them.
  function connect() {
    if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
    var transport = qt.webChannelTransport;
    transport.onmessage = function () {}; // the answers to our calls carry nothing
    bridge = function (s) {
      transport.send(JSON.stringify(
        { type: 6, object: BRIDGE_OBJECT, method: REPORT_METHOD, args: [s], id: ++calls }));
    };
    while (queue.length) bridge(queue.shift());
  }
  connect();
})();
)JS";

// The program's writes to a page, as members of a script object (pageWriteMembers).
const char kWrites[] = R"JS(
    scrollTo: function (x, y) { window.scrollTo(x, y); },
    scrollBy: function (x, y) { window.scrollBy(x, y); },
    setBodyScroll: function (v) {
      var b = document.body;
      if (!b) return;
      b.setAttribute('scroll', v);
      document.documentElement.style.overflow = String(v).toLowerCase() === 'no' ? 'hidden' : '';
    },
    setBodyZoom: function (v) { if (document.body) document.body.style.zoom = v; },
    setInnerHTML: function (v) { if (document.body) document.body.innerHTML = v; },
    focus: function () { window.focus(); if (document.body) document.body.focus(); }
)JS";

// The page-world half of a pair with relayed() in the bridge: the 'data-vb-' and 'vb-' names must
// match on both sides. dispatchEvent runs its listeners before it returns, so the attribute can be
// removed right after it. A call window.open('a.html', 'w', 'width=300') leaves
// ["a.html","w","width=300"] in data-vb-open, and the bridge then resolves a.html against the
// document's address. The relay comes before the real open, which gets the untouched arguments and
// whose result goes back to the page. With no root element nothing is relayed, but the window is
// still asked for.
const char kHook[] = R"JS(
(function () {
  'use strict';
  function relay(name, value) {
    var d = document.documentElement;
    if (!d) return;
    try {
      d.setAttribute('data-vb-' + name, JSON.stringify(value));
      document.dispatchEvent(new Event('vb-' + name));
      d.removeAttribute('data-vb-' + name);
    } catch (e) {}
  }
  var open = window.open;
  window.open = function (url, name, features) {
    relay('open', [String(url == null ? '' : url), String(name == null ? '' : name),
                   String(features == null ? '' : features)]);
    return open.apply(window, arguments);
  };
  window.addEventListener('error', function (e) {
    relay('error', [String(e.message || ''), String(e.filename || ''), e.lineno | 0]);
  });
})();
)JS";

// A lean page's window.open, noted in the console before the window is asked for. The page may
// write such a line itself: it then only says which bars it wants for a window of its own.
const char kLeanHook[] = R"JS(
(function () {
  'use strict';
  var open = window.open, note = console.debug, S = String, J = JSON.stringify;
  window.open = function (url, name, features) {
    try {
      note.call(console, '\x01vb-open\x01' +
                J([S(url == null ? '' : url), S(features == null ? '' : features)]));
    } catch (e) {}
    return open.apply(window, arguments);
  };
})();
)JS";

} // namespace

// Unlike the ordinary hook this one notes two values, the address and the features, and leaves the
// window's name out. It keeps its own references to console.debug, String and JSON.stringify, so a
// page that replaces them later does not change the note. A note that throws is swallowed and the
// window is still asked for.
QString pageLeanHookScript()
{
    // In the raw literal the \x01 stays as four characters, which the script engine turns into the
    // control character; kLeanOpenNote holds that character already. The prefix is spelled out in
    // both places, so a change to one needs the same change in the other.
    return QString::fromUtf8(kLeanHook);
}

// Fills the template by plain text replacement, which is case-sensitive and reaches every
// occurrence, comments in the script included; a placeholder word must therefore not turn up there
// with another meaning. The finished script connects once, as its last step, so
// qt.webChannelTransport has to exist when it runs: without it the messages stay in the queue. The
// greeting is queued before connecting and so is the first message out. A second run in the same
// document ends at once, because window.__vbPage is already set.
QString pageBridgeScript(int reportMethod, int costlyFacts, int afterLoad)
{
    // The object's name is a plain identifier: quoted, it is a script string as it stands.
    QString s = QString::fromUtf8(kBridge);
    // Lands inside the object literal of window.__vbPage, after the comma that follows later. Left
    // unfilled, the word would read as an undefined variable and stop the script before its
    // greeting and its connection. The replacements below also scan the inserted members, so those
    // must not contain the other placeholder words.
    s.replace(QLatin1String("PAGE_WRITES"), pageWriteMembers());
    // Gives object: 'vbPageBridge' in each call. A name with an apostrophe or a backslash would
    // break the script string, as nothing is escaped here.
    s.replace(QLatin1String("BRIDGE_OBJECT"),
              QLatin1Char('\'') + QLatin1String(kBridgeObjectName) + QLatin1Char('\''));
    // Written as a bare number, so the index must come from the class of the very object
    // registered on the channel.
    s.replace(QLatin1String("REPORT_METHOD"), QString::number(reportMethod));
    // Only the three lowest bits have a meaning in the script. With 5 it reports boxes and markup,
    // and facts() leaves innerText out.
    s.replace(QLatin1String("WANTED_FACTS"), QString::number(costlyFacts & 7));
    // The script masks this again with the wanted facts, so a fact that is not wanted cannot be
    // put off either. With 5 wanted and 6 given here, 6 & 5 leaves 4: the markup waits and the
    // boxes go with the first report. With 0 nothing is put off.
    s.replace(QLatin1String("AFTER_LOAD"), QString::number(afterLoad & 7));
    return s;
}

// A fragment and not a script of its own: the caller supplies the braces and any comma before or
// after it. The members that write to the body do nothing while the document has none.
// setBodyScroll hides the overflow for "no" in any letter case, and any other value clears that
// style again.
QString pageWriteMembers()
{
    // Trimming drops the line breaks and the indentation at the ends of the raw literal; the
    // commas between the members stay.
    return QString::fromUtf8(kWrites).trimmed();
}

// Has to run in the page's own world, since a window.open replaced in another world is not the one
// the page's scripts call. It works without the bridge too: the event then goes unheard and the
// attribute is removed all the same.
QString pageHookScript()
{
    return QString::fromUtf8(kHook);
}

} // namespace browser
