<<<^^^__<vEEE>>>>__>>>>>>__+vvv>_>vvvvvv
