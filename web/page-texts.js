// The page's own texts, shown before the game (and its catalogues) have loaded: written here in
// English, looked up in the translators' catalogues by web/build_site.py, which inlines this file
// into the page with each language's translations beside it. TrC here is the page's own lookup;
// scripts/extract-texts.sh reads this file too, so every text lands in po/sumville.pot.
// Every entry has the context 'web page' (build_site.py keeps the table keyed by the English).
'use strict';
function sumvillePageTexts(TrC) {
  return {
    // TRANSLATORS: under a turning sun while the game downloads; read by a child, one short line.
    loading: TrC('web page', 'Loading Sumville…'),
    // TRANSLATORS: a big title on the card shown while a phone is held upright; read by a child.
    turnTitle: TrC('web page', 'Please turn your phone sideways'),
    // TRANSLATORS: under that title: the game is played with the phone lying on its long side.
    turnText: TrC('web page', 'Sumville is played with the phone lying on its side. (On a computer, make the window wider.)'),
    // TRANSLATORS: a big title when the game already plays in another tab of the same browser.
    elsewhereTitle: TrC('web page', 'Sumville is open in another tab'),
    // TRANSLATORS: under that title: playing here stops the other tab, and no coin is lost.
    elsewhereText: TrC('web page', 'Play on there, or play here instead: the other tab then stops, and every coin comes along.'),
    // TRANSLATORS: the button under that text that moves the game into this tab; about 18 letters.
    elsewhereButton: TrC('web page', 'Play here instead'),
    // TRANSLATORS: the title of the card shown when the game stopped or could not start; short.
    oops: TrC('web page', 'Oh no!'),
    // TRANSLATORS: the fault card's text when nothing more is known about why.
    notStarted: TrC('web page', 'The game could not start.'),
    // TRANSLATORS: the fault card's text after a fault stopped the game while it played.
    stopped: TrC('web page', 'Something went wrong and the game stopped.'),
    // TRANSLATORS: the fault card's button that reloads the page; about 12 letters.
    retry: TrC('web page', 'Try again'),
    // TRANSLATORS: the fault card's title when the browser cannot draw the game at all; for a parent.
    cannotShow: TrC('web page', 'This browser cannot show Sumville'),
    // TRANSLATORS: under that title, for a parent: what the browser lacks and what to try.
    needsWebgl: TrC('web page', 'The game needs WebGL 2. Please try a recent Chrome, Firefox, Safari or Edge, or turn on hardware acceleration in the browser settings.'),
    // TRANSLATORS: the fault card's title when the game's files did not arrive; for a parent.
    notLoaded: TrC('web page', 'Sumville could not be loaded'),
    // TRANSLATORS: under that title, for a parent.
    checkConnection: TrC('web page', 'Please check the internet connection and try again.'),
    // TRANSLATORS: the page's description for search engines and the home screen; for a parent.
    description: TrC('web page', 'Sumville: a little 3D town where children of 5 to 9 practise sums with friends, earn coins and build a home. Plays in the browser, also offline.'),
    // TRANSLATORS: the installed app's description on a phone's home screen; for a parent.
    appDescription: TrC('web page', 'A little 3D town where children practise sums.'),
  };
}
