// The parents' gate asks a product of two numbers from 20 to 99 written in words. A grown-up
// reads them in the game's language: these are the words each language writes them with, from
// its own rules (hyphens and spaces read alike, so "vingt-et-un" and "vingt et un" both count).
const WORDS = {
  en(n) {
    const tens = ['twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'][Math.floor(n / 10) - 2];
    const ones = ['', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'][n % 10];
    return ones ? `${tens}-${ones}` : tens;
  },
  es(n) {
    const ones = ['', 'uno', 'dos', 'tres', 'cuatro', 'cinco', 'seis', 'siete', 'ocho', 'nueve'];
    if (n < 30) return ['veinte', 'veintiuno', 'veintidós', 'veintitrés', 'veinticuatro', 'veinticinco', 'veintiséis',
                        'veintisiete', 'veintiocho', 'veintinueve'][n - 20];
    const tens = ['treinta', 'cuarenta', 'cincuenta', 'sesenta', 'setenta', 'ochenta', 'noventa'][Math.floor(n / 10) - 3];
    return n % 10 ? `${tens} y ${ones[n % 10]}` : tens;
  },
  fr(n) {
    const ones = ['', 'un', 'deux', 'trois', 'quatre', 'cinq', 'six', 'sept', 'huit', 'neuf', 'dix', 'onze', 'douze',
                  'treize', 'quatorze', 'quinze', 'seize', 'dix-sept', 'dix-huit', 'dix-neuf'];
    const tens = Math.floor(n / 10);
    if (tens < 7) {
      const word = ['vingt', 'trente', 'quarante', 'cinquante', 'soixante'][tens - 2];
      return n % 10 === 0 ? word : n % 10 === 1 ? `${word} et un` : `${word}-${ones[n % 10]}`;
    }
    if (tens === 7) return n === 71 ? 'soixante et onze' : `soixante-${ones[n - 60]}`;
    if (n === 80) return 'quatre-vingts';
    return `quatre-vingt-${ones[n - 80]}`;
  },
  de(n) {
    const ones = ['', 'ein', 'zwei', 'drei', 'vier', 'fünf', 'sechs', 'sieben', 'acht', 'neun'];
    const tens = ['zwanzig', 'dreißig', 'vierzig', 'fünfzig', 'sechzig', 'siebzig', 'achtzig', 'neunzig'][Math.floor(n / 10) - 2];
    return n % 10 ? `${ones[n % 10]}und${tens}` : tens;
  },
  'pt-BR'(n) {
    const ones = ['', 'um', 'dois', 'três', 'quatro', 'cinco', 'seis', 'sete', 'oito', 'nove'];
    const tens = ['vinte', 'trinta', 'quarenta', 'cinquenta', 'sessenta', 'setenta', 'oitenta', 'noventa'][Math.floor(n / 10) - 2];
    return n % 10 ? `${tens} e ${ones[n % 10]}` : tens;
  },
  pl(n) {
    const ones = ['', 'jeden', 'dwa', 'trzy', 'cztery', 'pięć', 'sześć', 'siedem', 'osiem', 'dziewięć'];
    const tens = ['dwadzieścia', 'trzydzieści', 'czterdzieści', 'pięćdziesiąt', 'sześćdziesiąt', 'siedemdziesiąt',
                  'osiemdziesiąt', 'dziewięćdziesiąt'][Math.floor(n / 10) - 2];
    return n % 10 ? `${tens} ${ones[n % 10]}` : tens;
  },
};

const plain = (text) => text.toLowerCase().replace(/[-\s]+/g, ' ');

// The product the gate's question asks for, read in `language`'s words; throws when the question
// does not hold exactly two of them.
export function gateAnswer(question, language) {
  const words = WORDS[language];
  if (!words) throw new Error(`no number words for ${language}`);
  const text = plain(question);
  const found = [];
  // The longest words first, so that "forty one" is not read as forty.
  const numbers = Array.from({ length: 80 }, (_, i) => 20 + i).sort((a, b) => plain(words(b)).length - plain(words(a)).length);
  const taken = new Array(text.length).fill(false);
  for (const n of numbers) {
    const word = plain(words(n));
    for (let at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
      const before = at === 0 ? '' : text[at - 1];
      const after = text[at + word.length] || '';
      if (/\p{L}/u.test(before) || /\p{L}/u.test(after)) continue;  // inside a longer word
      if (taken.slice(at, at + word.length).some(Boolean)) continue;
      taken.fill(true, at, at + word.length);
      found.push({ at, n });
    }
  }
  if (found.length !== 2) throw new Error(`cannot read two numbers in ${language} in "${question}"`);
  return found[0].n * found[1].n;
}
