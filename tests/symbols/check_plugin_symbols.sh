#!/bin/sh
# Checks a script plug-in's dynamic symbols: no GNU-unique symbol (one would
# keep the module mapped after dlclose, so its file-scope values would survive
# into the next load) and no global definition but the factory "create". Weak
# definitions are template and type-information copies any module may carry.
set -eu
module="$1"
symbols=$(readelf --dyn-syms -W "$module")
if printf '%s\n' "$symbols" | grep -q UNIQUE; then
  echo "$module has GNU-unique symbols:"
  printf '%s\n' "$symbols" | grep UNIQUE
  exit 1
fi
exported=$(printf '%s\n' "$symbols" |
  awk '$5 == "GLOBAL" && ($4 == "FUNC" || $4 == "OBJECT") && $7 != "UND" {print $8}')
if [ "$exported" != "create" ]; then
  echo "$module exports more than create:"
  echo "$exported"
  exit 1
fi
