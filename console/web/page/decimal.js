// A number of seconds as the pace shows it: at most six significant digits,
// no trailing zeros, Western digits and the language's decimal separator,
// as Intl.NumberFormat writes it. The page's first use of Intl.NumberFormat
// loads the browser's number data, a task of 50 to 150 ms on a phone, so
// the values a run has (below 1000) are written here, and only a longer
// pace, which needs grouping, is handed to Intl.
export function significantDecimal(value, separator, locale) {
  if (!(value >= 0 && value < 1000)) {
    return new Intl.NumberFormat(locale, { maximumSignificantDigits: 6 }).format(value);
  }
  if (value === 0) return '0';
  const digitsBeforePoint = Math.floor(Math.log10(value)) + 1;
  let text = value.toFixed(Math.min(100, Math.max(0, 6 - digitsBeforePoint)));
  if (text.includes('.')) text = text.replace(/\.?0+$/, '');
  // Rounded up to 1000 (999.9996): grouped from there on.
  if (text === '1000') return significantDecimal(1000, separator, locale);
  return text.replace('.', separator);
}
