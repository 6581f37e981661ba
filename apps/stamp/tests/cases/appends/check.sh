set -e
[ "$(sed -n 1p run.log)" = "old line" ]
[ "$(wc -l < run.log)" -eq 3 ]
sed -n 2p run.log | grep -Eq '^[01][0-9] [0-3][0-9] [0-2][0-9] [0-5][0-9] [0-6][0-9] start net$'
sed -n 3p run.log | grep -Eq '^[01][0-9] [0-3][0-9] [0-2][0-9] [0-5][0-9] [0-6][0-9] sim done$'
