// The one-character logic of the gates and flip-flops: 'x' and 'z' read as
// '0'; any other character that is neither '0' nor '1' passes through where a
// rule says so. Inline, since the event loop folds gate inputs with them.
#ifndef QOR_SIMULATOR_LOGIC_H
#define QOR_SIMULATOR_LOGIC_H

// 'x' and 'z' as the rules read them.
inline char as_read(char c) { return c == 'x' || c == 'z' ? '0' : c; }

inline char logand(char a, char b)
{
  a = as_read(a);
  b = as_read(b);
  if (a == '0' || b == '0')
    return '0';
  if (a == '1')
    return b;
  if (b == '1')
    return a;
  return 'x';
}

inline char logor(char a, char b)
{
  a = as_read(a);
  b = as_read(b);
  if (a == '1' || b == '1')
    return '1';
  if (a == '0')
    return b;
  if (b == '0')
    return a;
  return 'x';
}

inline char logxor(char a, char b)
{
  a = as_read(a);
  b = as_read(b);
  if (a == '0' && b == '0')
    return '0';
  if ((a == '0' && b == '1') || (a == '1' && b == '0'))
    return '1';
  if (a == '1' && b == '1')
    return '0';
  return 'x';
}

inline char lognot(char a)
{
  a = as_read(a);
  if (a == '0')
    return '1';
  if (a == '1')
    return '0';
  return 'x';
}

#endif
